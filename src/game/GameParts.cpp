/*
 * Looks up parts by name and logs failures; Get also reports a part that lacks the wanted
 * component.
 */
#include "game/GameParts.h"

#include <string>

#include "framework/VantorFrameworkLog.h"

namespace GameParts {

Engine::Entity* Find(const Engine::Entity& root, std::string_view name) { return root.FindDescendant(name); }

void ReportMissing(const Engine::Entity& root, std::string_view name) {
    Vantor::VantorFrameworkLog::Error(root.Name() + ": part '" + std::string(name) + "' is missing");
}

}  // namespace GameParts
