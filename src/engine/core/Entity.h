#pragma once
// An object of the tree: a name, an active switch, a layer, a transform, an
// ordered list of children and a list of components. Roots belong to a scene,
// other entities to their parent. An entity outside every scene (a template)
// holds data only: its components get no lifecycle calls until a copy of it is
// instantiated into a scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class Entity final : public EngineObject {
public:
    // A new entity under `parent`, or a root of the active scene when parent
    // is nullptr. With `rect`, it gets a RectTransform.
    static Entity* Create(std::string name, Entity* parent = nullptr, bool rect = false);
    // A new root of `scene`.
    static Entity* CreateIn(Scene& scene, std::string name, bool rect = false);
    // An entity outside every scene, owned by the caller (templates).
    static std::unique_ptr<Entity> CreateDetached(std::string name, bool rect = false);

    ~Entity() override;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void Layer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, all ancestors active, and in a loaded scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    // The RectTransform, or nullptr when this entity has a plain transform.
    RectTransform* GetRect() const { return transform_->AsRect(); }
    // Gives the entity a RectTransform, keeping position, rotation and scale.
    RectTransform& EnsureRect();

    Scene* GetScene() const { return scene_; }
    Entity* Parent() const { return parent_; }
    // Moves the entity under `parent` (nullptr: a root of its scene, or of the
    // active scene when it has none) as the last child. With keepWorld the
    // world position, rotation and scale are kept, else the local values.
    void SetParent(Entity* parent, bool keepWorld = true);

    size_t ChildCount() const { return children_.size(); }
    Entity* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int SiblingIndex() const;
    void SiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A descendant by slash-separated child names ("panel/buttons/ok"),
    // inactive ones included; nullptr when any step is missing.
    Entity* FindChild(std::string_view path) const;
    // The first descendant with this name, breadth-first with children in
    // sibling order, inactive ones included; nullptr when there is none.
    Entity* FindDescendant(std::string_view name) const;
    // The first active entity with this name in the loaded scenes and among
    // the objects kept across loads (depth first, scene order). A name with
    // slashes is a path from a root.
    static Entity* Find(std::string_view name);
    // Full path from the root, for log lines ("UICanvas/HUD/money").
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Marks the entity for destruction at the end of the frame. It stays
    // usable (and its handles valid) until then.
    static void Destroy(Entity* entity);
    // Destroys now (tests and teardown).
    static void DestroyImmediate(Entity* entity);
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    // A deep copy of `original` under `parent` (nullptr: a root of the active
    // scene). keepWorld keeps the original's world placement; otherwise its
    // local values are applied under the new parent.
    static Entity* Instantiate(const Entity& original, Entity* parent = nullptr, bool keepWorld = false);
    // A deep copy placed at a world position and rotation under `parent`.
    static Entity* Instantiate(const Entity& original, Vec3 worldPosition, float worldRotation, Entity* parent);

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentLifecycle;
    friend class EntitySerializer;
    friend class Application;

    Entity(std::string name, bool rect);
    void AttachComponent(Component* component);
    // Deletes a component already torn down (the destroy flush).
    void RemoveComponent(Component* component);
    void UpdateActiveInHierarchy();
    bool ParentActive() const;
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Entity> DetachFromOwner();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    Scene* scene_ = nullptr;
    Entity* parent_ = nullptr;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Entity>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* Entity::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Update found in T is the base's own (empty) one: T never overrides it.
    // An override that this cannot name counts as one.
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) {
        raw->updates_ = false;
    }
    components_.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* Entity::GetComponent() const {
    for (const auto& c : components_) {
        if (c->markedForDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->markedForDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) {
        if (c->markedForDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return entity_->GetComponent<T>();
}

template <class T>
T* Entity::GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_) {
        if (auto* t = e->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace Engine
