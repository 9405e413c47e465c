#pragma once
// What code-side UI nodes offer: the bound object, its active switch with
// enable / disable hooks, binding of descendants by path, and closing.
//
// The node-is-a-scene-object side (events, timers, routines) comes from
// SceneObject, which every node class derives from; it is not repeated here
// so that a node has one ISceneObject base, not two.
#include <any>
#include <memory>
#include <string>

namespace Engine {
class Entity;
class Transform;
class RectTransform;
}  // namespace Engine

namespace Vantor {

class UINode;

class IUINode {
public:
    virtual ~IUINode() = default;
    // The bound object's transform; nullptr once the object is gone.
    virtual Engine::Transform* transform() const = 0;
    // The same transform when it is a rectangle transform, else nullptr.
    virtual Engine::RectTransform* rectTransform() const = 0;
    // The bound object; nullptr once it is gone.
    virtual Engine::Entity* gameObject() const = 0;
    // Whether the bound object itself is active.
    virtual bool ActiveSelf() const = 0;
    // Switches the object and calls OnEnable / OnDisable, only on a change.
    virtual void SetActive(bool active) = 0;
    // The node bound to the descendant at `path` (made as a plain UINode when
    // the object has none); nullptr when no descendant has that path.
    virtual std::shared_ptr<UINode> Get(const std::string& path, const std::any& param = {}) = 0;
    // Set-up after binding; runs once per node.
    virtual void Init(const std::any& param) = 0;
    // Destroys the bound object and the node.
    virtual void Close() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
};

}  // namespace Vantor
