#include "game/GameParts.h"

#include <string>

#include "framework/VantorFrameworkLog.h"

namespace GameParts {

Engine::Entity* Find(const Engine::Entity& root, std::string_view name) { return root.FindDescendant(name); }

void ReportMissing(const Engine::Entity& root, std::string_view name) {
    Vantor::VantorFrameworkLog::Error(root.Name() + ": part '" + std::string(name) + "' is missing");
}

Engine::Transform* GetTransform(const Engine::Entity& root, std::string_view name) {
    Engine::Entity* e = Find(root, name);
    if (!e) ReportMissing(root, name);
    return e ? &e->GetTransform() : nullptr;
}

}  // namespace GameParts
