/*
 * Reaches the bound object through one engine reference that is checked on use, so a node whose
 * object has gone answers nullptr or false. Get finds a descendant and reuses or creates its node,
 * while SetActive and Close act on the object first and the node second.
 */
#include "ui/node/UINode.h"

#include "engine/core/Transform.h"

namespace Vantor {

Engine::Transform* UINode::transform() const {
    Engine::Entity* e = entity_.Get();
    return e ? &e->GetTransform() : nullptr;
}

// Passing nullptr unbinds the node.
void UINode::transform(Engine::Transform* value) { entity_ = value ? &value->GetEntity() : nullptr; }

Engine::RectTransform* UINode::rectTransform() const {
    Engine::Entity* e = entity_.Get();
    return e ? e->GetRect() : nullptr;
}

bool UINode::ActiveSelf() const {
    Engine::Entity* e = entity_.Get();
    return e && e->ActiveSelf();
}

void UINode::SetActive(bool active) {
    Engine::Entity* e = entity_.Get();
    if (!e || e->ActiveSelf() == active) return;
    // Switched before the hook, so OnEnable and OnDisable run after the change.
    e->SetActive(active);
    if (active) {
        OnEnable();
    } else {
        OnDisable();
    }
}

Engine::Entity* UINode::FindDescendant(const std::string& path) const {
    Engine::Entity* e = entity_.Get();
    return e ? e->FindChild(path) : nullptr;
}

std::shared_ptr<UINode> UINode::Get(const std::string& path, const std::any& param) {
    Engine::Entity* found = FindDescendant(path);
    if (!found) return nullptr;
    UINodeRef* ref = found->GetComponent<UINodeRef>();
    // An existing node is returned whatever its class, and param is then unused; Get<T> throws on
    // a mismatch instead.
    if (ref && ref->node) return ref->node;
    auto node = SceneObject::New<UINode>();
    node->transform(&found->GetTransform());
    if (!ref) ref = found->AddComponent<UINodeRef>();
    ref->node = node;
    node->Init(param);
    return node;
}

void UINode::Close() {
    // The object may already be gone; the node is destroyed either way.
    if (Engine::Entity* e = entity_.Get()) Engine::Entity::Destroy(e);
    SceneObject::Destroy();
}

}  // namespace Vantor
