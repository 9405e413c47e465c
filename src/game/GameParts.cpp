#include "game/GameParts.h"

#include <deque>
#include <string>

#include "framework/VantorFrameworkLog.h"

namespace GameParts {

Engine::Entity* Find(const Engine::Entity& root, std::string_view name) {
    std::deque<const Engine::Entity*> queue{&root};
    while (!queue.empty()) {
        const Engine::Entity* e = queue.front();
        queue.pop_front();
        for (size_t i = 0; i < e->ChildCount(); ++i) {
            Engine::Entity* child = e->Child(i);
            if (child->Name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

void ReportMissing(const Engine::Entity& root, std::string_view name) {
    Vantor::VantorFrameworkLog::Error(root.Name() + ": part '" + std::string(name) + "' is missing");
}

}  // namespace GameParts
