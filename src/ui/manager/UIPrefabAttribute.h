#pragma once
// Names the template of a node-object class. A class carries it as a static
// member:
//
//   class ShopNode : public UIObject {
//   public:
//       static inline const UIPrefabAttribute Prefab{"Prefabs/ShopNode"};
//   };
//
// UIPrefabAttribute::Of<T>() reads it at compile time; the first use records
// it by type, so code holding only an object can find its path again
// (UIPrefabAttribute::Find(typeid(obj))).

#include <concepts>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Vantor {

class UIPrefabAttribute {
public:
    explicit UIPrefabAttribute(std::string url) : url_(std::move(url)) {}

    // The resource path of the class's template.
    const std::string& Url() const { return url_; }

    // T's attribute, or nullptr when T declares none.
    template <class T>
    static const UIPrefabAttribute* Of() {
        if constexpr (requires { { T::Prefab } -> std::convertible_to<const UIPrefabAttribute&>; }) {
            Record(std::type_index(typeid(T)), T::Prefab.Url());
            return &T::Prefab;
        } else {
            return nullptr;
        }
    }

    // The path recorded for a class (by Of or Record), if any.
    static std::optional<std::string> Find(std::type_index type);
    // Records a class's path (Of does it on first use).
    static void Record(std::type_index type, const std::string& url);

private:
    std::string url_;
};

}  // namespace Vantor
