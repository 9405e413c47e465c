#pragma once
// The registry behind type-tagged JSON. Every object is written with a "$type"
// member first, naming its registered type; a list is written as
// {"$type": "List<element>", "$values": [...]}. Reading creates only types
// registered here: an unknown tag, or a tag naming another type than the one
// asked for, fails the read. No type is ever created from a name alone.
//
// A type opts in once (at start-up, before the first read) with its tag name
// and two functions over its members:
//
//   TypeTagged::Register<SignInDay>("Vantor.SignInDay",
//       [](const SignInDay& d, TypeTagged::Json& o) { o["day"] = d.day; },
//       [](const TypeTagged::Json& o, SignInDay& d) { d.day = o.at("day").get<int>(); });
//
// Members that are themselves registered types or lists go through ToJson /
// FromJson, so they carry their own tags. Primitive values (bool, 32/64-bit
// integers, float, double, std::string) are written plainly; in list tags they
// are named "Boolean", "Int32", "Int64", "UInt32", "UInt64", "Single",
// "Double" and "String". Main thread only (registration is not guarded).

#include <any>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/VantorFrameworkException.h"

namespace Vantor::Utility {

// Values written as plain JSON inside tagged objects.
template <class T>
concept TaggedPrimitive = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                          std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t> ||
                          std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

template <class T>
struct IsTaggedList : std::false_type {};
template <class U>
struct IsTaggedList<std::vector<U>> : std::true_type {
    using Element = U;
};

class TypeTagged {
public:
    // Member order is kept as written, so "$type" stays first.
    using Json = nlohmann::ordered_json;
    // Adds the members of `value` to `object` (which already holds "$type").
    template <class T>
    using Writer = std::function<void(const T& value, Json& object)>;
    // Fills `value` (default-constructed) from the members of `object`; may throw.
    template <class T>
    using Reader = std::function<void(const Json& object, T& value)>;

    // Registers T under `typeName`, and std::vector<T> under "List<typeName>".
    // Registering T again replaces its name and functions; a name already held
    // by another type raises VantorFrameworkException.
    template <class T>
    static void Register(const std::string& typeName, Writer<T> write, Reader<T> read);

    // The tag of T (registered types, primitives, vectors of those), or nullopt.
    template <class T>
    static std::optional<std::string> NameOf();

    // The tagged JSON of a value. Raises VantorFrameworkException for a type
    // that is not registered (a programming error).
    template <class T>
    static Json ToJson(const T& value);
    // Reads a value of exactly T back. Raises VantorFrameworkException on a
    // missing or foreign tag; nlohmann's errors pass through for bad members.
    template <class T>
    static T FromJson(const Json& json);
    // Reads whatever registered type the tag names: a T, or a std::vector<T>
    // for a "List<...>" tag. Raises like FromJson, and for an unknown tag.
    static std::any FromJsonAny(const Json& json);

private:
    template <class T>
    struct Hooks {
        static inline std::optional<std::string> name;
        static inline Writer<T> write;
        static inline Reader<T> read;
    };
    using AnyReader = std::any (*)(const Json&);

    // The name table used by FromJsonAny and to keep names unique.
    static void RegisterName(const std::string& typeName, std::type_index type, AnyReader read);
    static void UnregisterName(const std::string& typeName);
    static std::string ListName(const std::string& elementName) { return "List<" + elementName + ">"; }
    // Checks the object's tag against `expected`; raises on a mismatch.
    static void ExpectTag(const Json& json, const std::string& expected);
    template <class T>
    static const char* PrimitiveName();
    template <class T>
    static T PrimitiveFromJson(const Json& json);
};

template <class T>
void TypeTagged::Register(const std::string& typeName, Writer<T> write, Reader<T> read) {
    static_assert(std::is_class_v<T> && std::default_initializable<T> && !TaggedPrimitive<T> && !IsTaggedList<T>::value,
                  "tagged types are default-constructible classes other than strings and vectors");
    if (Hooks<T>::name == typeName) {
        Hooks<T>::write = std::move(write);
        Hooks<T>::read = std::move(read);
        return;
    }
    RegisterName(typeName, typeid(T), [](const Json& j) { return std::any(FromJson<T>(j)); });
    try {
        RegisterName(ListName(typeName), typeid(std::vector<T>),
                     [](const Json& j) { return std::any(FromJson<std::vector<T>>(j)); });
    } catch (...) {
        UnregisterName(typeName);
        throw;
    }
    if (Hooks<T>::name) {
        UnregisterName(*Hooks<T>::name);
        UnregisterName(ListName(*Hooks<T>::name));
    }
    Hooks<T>::name = typeName;
    Hooks<T>::write = std::move(write);
    Hooks<T>::read = std::move(read);
}

template <class T>
std::optional<std::string> TypeTagged::NameOf() {
    if constexpr (TaggedPrimitive<T>) {
        return std::string(PrimitiveName<T>());
    } else if constexpr (IsTaggedList<T>::value) {
        auto element = NameOf<typename IsTaggedList<T>::Element>();
        if (!element) return std::nullopt;
        return ListName(*element);
    } else {
        return Hooks<T>::name;
    }
}

template <class T>
TypeTagged::Json TypeTagged::ToJson(const T& value) {
    if constexpr (TaggedPrimitive<T>) {
        return Json(value);
    } else {
        std::optional<std::string> name = NameOf<T>();
        if (!name) throw VantorFrameworkException(std::string("Type is not registered for tagged JSON: ") + typeid(T).name());
        Json object = Json::object();
        object["$type"] = *name;
        if constexpr (IsTaggedList<T>::value) {
            using U = typename IsTaggedList<T>::Element;
            Json values = Json::array();
            for (auto&& element : value) values.push_back(ToJson<U>(element));
            object["$values"] = std::move(values);
        } else {
            Hooks<T>::write(value, object);
        }
        return object;
    }
}

template <class T>
T TypeTagged::FromJson(const Json& json) {
    if constexpr (TaggedPrimitive<T>) {
        return PrimitiveFromJson<T>(json);
    } else {
        std::optional<std::string> name = NameOf<T>();
        if (!name) throw VantorFrameworkException(std::string("Type is not registered for tagged JSON: ") + typeid(T).name());
        ExpectTag(json, *name);
        T value{};
        if constexpr (IsTaggedList<T>::value) {
            using U = typename IsTaggedList<T>::Element;
            auto values = json.find("$values");
            if (values == json.end() || !values->is_array()) throw VantorFrameworkException("List '" + *name + "' has no \"$values\" array");
            for (const Json& element : *values) value.push_back(FromJson<U>(element));
        } else {
            Hooks<T>::read(json, value);
        }
        return value;
    }
}

template <class T>
const char* TypeTagged::PrimitiveName() {
    if constexpr (std::same_as<T, bool>) return "Boolean";
    else if constexpr (std::same_as<T, std::int32_t>) return "Int32";
    else if constexpr (std::same_as<T, std::int64_t>) return "Int64";
    else if constexpr (std::same_as<T, std::uint32_t>) return "UInt32";
    else if constexpr (std::same_as<T, std::uint64_t>) return "UInt64";
    else if constexpr (std::same_as<T, float>) return "Single";
    else if constexpr (std::same_as<T, double>) return "Double";
    else return "String";
}

template <class T>
T TypeTagged::PrimitiveFromJson(const Json& json) {
    if constexpr (std::integral<T> && !std::same_as<T, bool>) {
        // nlohmann would narrow silently; an out-of-range number is bad input.
        if (json.is_number_integer()) {
            bool fits = json.is_number_unsigned()
                            ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                            : json.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                  (std::is_unsigned_v<T> || json.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max()));
            if (!fits) throw VantorFrameworkException("Number out of range for " + std::string(PrimitiveName<T>()));
        } else {
            throw VantorFrameworkException("Expected an integer for " + std::string(PrimitiveName<T>()));
        }
    } else if constexpr (std::same_as<T, float>) {
        // Narrowed, a number beyond float's range would read as infinity,
        // which the text form writes as null: the next read would fail.
        if (json.is_number_float()) {
            const double value = json.get<double>();
            if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
                throw VantorFrameworkException("Number out of range for " + std::string(PrimitiveName<T>()));
            }
        }
    }
    return json.get<T>();
}

}  // namespace Vantor::Utility
