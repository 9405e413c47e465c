#include "engine/core/Scene.h"

#include "engine/core/Entity.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Roots are deleted last-first so later siblings, which may refer to earlier
// ones, go first.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

}  // namespace Engine
