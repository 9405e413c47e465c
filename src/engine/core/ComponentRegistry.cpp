/*
 * Keeps one process-wide pair of tables, filled together: name to factory for creating components,
 * and C++ type to name for the way back.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Instance() {
    // Built on first use, so it is ready however early a type registers.
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    Registry& r = Instance();
    // Copies the name, since the next line moves it. Registering again replaces the entry.
    r.names[type] = name;
    r.byName[std::move(name)] = std::move(factory);
}

Component* ComponentRegistry::Create(std::string_view name, Entity& entity) {
    Registry& r = Instance();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second(entity);
}

bool ComponentRegistry::Has(std::string_view name) {
    Registry& r = Instance();
    return r.byName.find(name) != r.byName.end();
}

std::string ComponentRegistry::NameOf(const Component& component) {
    Registry& r = Instance();
    // typeid on a reference to a polymorphic class gives the object's actual type, not Component.
    auto it = r.names.find(std::type_index(typeid(component)));
    return it == r.names.end() ? std::string() : it->second;
}

}  // namespace Engine
