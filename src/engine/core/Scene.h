#pragma once
// A loaded scene: a name and its root entities, in order.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Entity;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    Entity* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // False while the scene is being built: its entities are not yet active
    // in the hierarchy and their components have had no lifecycle calls.
    bool Awake() const { return awake_; }

private:
    friend class Entity;
    friend class EntitySerializer;
    friend class SceneManager;

    std::string name_;
    std::vector<std::unique_ptr<Entity>> roots_;
    bool awake_ = false;
};

}  // namespace Engine
