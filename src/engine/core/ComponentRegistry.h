#pragma once
// Component types by name, so templates and scenes written as data can name
// them and clones can recreate them. Every module registers its types at
// start-up (the program's registration step); tests register what they use.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Entity.h"

namespace Engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component*(Entity&)>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), std::type_index(typeid(T)), [](Entity& e) -> Component* { return e.AddComponent<T>(); });
    }

    // Adds a component of the named type to `entity`; nullptr when unknown.
    static Component* Create(std::string_view name, Entity& entity);
    static bool Has(std::string_view name);
    // The registered name of the component's type, or empty.
    static std::string NameOf(const Component& component);

private:
    static void Add(std::string name, std::type_index type, Factory factory);
};

}  // namespace Engine
