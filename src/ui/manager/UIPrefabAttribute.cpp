/*
 * Keeps one process-wide map from class type to template path, filled by Record and read by Find.
 */
#include "ui/manager/UIPrefabAttribute.h"

#include <unordered_map>

namespace Vantor {
namespace {

std::unordered_map<std::type_index, std::string>& Registry() {
    // Built on the first call, so a Record made during static initialisation still finds a
    // constructed map.
    static std::unordered_map<std::type_index, std::string> registry;
    return registry;
}

}  // namespace

std::optional<std::string> UIPrefabAttribute::Find(std::type_index type) {
    auto& registry = Registry();
    auto it = registry.find(type);
    if (it == registry.end()) return std::nullopt;
    return it->second;
}

void UIPrefabAttribute::Record(std::type_index type, const std::string& url) { Registry()[type] = url; }

}  // namespace Vantor
