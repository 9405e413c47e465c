#pragma once
// A scene object bound to one object of the UI tree. Nodes are bound with
// Get / Get<T> below another node (or with UINode::Bind at a root); the bound
// object carries a UINodeRef that remembers its node, so binding the same
// object again returns the same node and the first binding decides its class.
// A node lives until its object is destroyed (UINodeRef destroys it then).
#include <any>
#include <memory>
#include <string>

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "framework/VantorFrameworkException.h"
#include "framework/scene/SceneObject.h"
#include "ui/node/IUINode.h"
#include "ui/node/UINodeRef.h"

namespace Vantor {

class UINode : public SceneObject, public IUINode {
public:
    // The error of binding an object that already has a node of another class.
    static constexpr const char* kBoundToOtherClass = "对同一UI节点Get绑定不同类型";

    UINode() = default;

    Engine::Transform* transform() const override;
    // Rebinds the node to another transform (no UINodeRef is touched).
    void transform(Engine::Transform* value);
    Engine::RectTransform* rectTransform() const override;
    Engine::Entity* gameObject() const override { return entity_.Get(); }
    bool ActiveSelf() const override;
    void SetActive(bool active) override;

    std::shared_ptr<UINode> Get(const std::string& path, const std::any& param = {}) override;
    // The node of class T bound to the descendant at `path`: made, registered
    // on the object, Init(param) and (when active) OnEnable on first use; the
    // existing node afterwards. Throws VantorFrameworkException
    // kBoundToOtherClass when the object's node is of another class.
    template <class T>
    std::shared_ptr<T> Get(const std::string& path, const std::any& param = {});

    // Binds `entity` itself as a T the same way (entry point at a root).
    template <class T>
    static std::shared_ptr<T> Bind(Engine::Entity& entity, const std::any& param = {});

    void Init(const std::any& param) override { (void)param; }
    void Close() override;
    void OnEnable() override {}
    void OnDisable() override {}

private:
    Engine::Entity* FindDescendant(const std::string& path) const;

    Engine::Ref<Engine::Entity> entity_;
};

template <class T>
std::shared_ptr<T> UINode::Bind(Engine::Entity& entity, const std::any& param) {
    static_assert(std::is_base_of_v<UINode, T>, "nodes derive from UINode");
    UINodeRef* ref = entity.GetComponent<UINodeRef>();
    if (ref && ref->node) {
        if (auto typed = std::dynamic_pointer_cast<T>(ref->node)) return typed;
        throw VantorFrameworkException(kBoundToOtherClass);
    }
    auto node = SceneObject::New<T>();
    node->transform(&entity.GetTransform());
    if (!ref) ref = entity.AddComponent<UINodeRef>();
    ref->node = node;
    node->Init(param);
    if (entity.ActiveSelf()) node->OnEnable();
    return node;
}

template <class T>
std::shared_ptr<T> UINode::Get(const std::string& path, const std::any& param) {
    Engine::Entity* found = FindDescendant(path);
    if (!found) return nullptr;
    return Bind<T>(*found, param);
}

}  // namespace Vantor
