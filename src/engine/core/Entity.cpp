/*
 * Keeps the entity tree: who owns whom, which scene an entity is in, and whether it counts as
 * active. The owning unique_ptr sits in the parent's child list or the scene's root list, while
 * parent_ and scene_ are plain back pointers that must agree with it. Code that links or moves an
 * entity sets those pointers first and calls UpdateActiveInHierarchy last, which wakes or stops
 * components down the tree.
 */
#include "engine/core/Entity.h"

#include <deque>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/EntitySerializer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

// Hooks may add, move or destroy entities while we walk, so walks go over
// handles taken before the first call.
std::vector<Ref<Entity>> ChildRefs(const Entity& e) {
    std::vector<Ref<Entity>> refs;
    refs.reserve(e.ChildCount());
    for (size_t i = 0; i < e.ChildCount(); ++i) refs.emplace_back(e.Child(i));
    return refs;
}

std::vector<Ref<Component>> ComponentRefs(const Entity& e) {
    std::vector<Ref<Component>> refs;
    refs.reserve(e.Components().size());
    for (const auto& c : e.Components()) refs.emplace_back(c.get());
    return refs;
}

Scene& ActiveSceneOrDie() {
    Scene* s = Application::Current().Scenes().ActiveScene();
    return *s;  // the scene manager always has an active scene
}

// Components' lifecycle for a whole subtree, parent first.
void TeardownTree(Entity& e) {
    for (auto& ref : ComponentRefs(e)) {
        if (Component* c = ref.Get()) ComponentLifecycle::Teardown(*c);
    }
    for (auto& ref : ChildRefs(e)) {
        if (Entity* child = ref.Get()) TeardownTree(*child);
    }
}

// Checks an entity before its children, in sibling order. An inactive entity ends the search of
// its branch, since a child is active only under an active parent.
Entity* FindDepthFirst(Entity& e, std::string_view name) {
    if (!e.ActiveInHierarchy()) return nullptr;
    if (e.Name() == name) return &e;
    for (size_t i = 0; i < e.ChildCount(); ++i) {
        if (Entity* hit = FindDepthFirst(*e.Child(i), name)) return hit;
    }
    return nullptr;
}

}  // namespace

Entity::Entity(std::string name, bool rect) : name_(std::move(name)) {
    if (rect) {
        transform_ = std::make_unique<RectTransform>(*this);
    } else {
        transform_ = std::make_unique<Transform>(*this);
    }
}

Entity::~Entity() {
    // Children and components go with the entity; their handles die here.
    children_.clear();
    components_.clear();
}

Entity* Entity::Create(std::string name, Entity* parent, bool rect) {
    std::unique_ptr<Entity> owned(new Entity(std::move(name), rect));
    Entity* e = owned.get();
    if (parent) {
        e->parent_ = parent;
        e->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = ActiveSceneOrDie();
        e->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    // parent_ and scene_ must be set by now, because ParentActive reads them. The entity has no
    // components yet, so this only settles the flag; AttachComponent wakes later ones.
    e->UpdateActiveInHierarchy();
    return e;
}

Entity* Entity::CreateIn(Scene& scene, std::string name, bool rect) {
    std::unique_ptr<Entity> owned(new Entity(std::move(name), rect));
    Entity* e = owned.get();
    e->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
    e->UpdateActiveInHierarchy();
    return e;
}

// With neither parent nor scene, ParentActive is false, so activeInHierarchy_ stays false and
// components added here are not activated.
std::unique_ptr<Entity> Entity::CreateDetached(std::string name, bool rect) {
    return std::unique_ptr<Entity>(new Entity(std::move(name), rect));
}

bool Entity::ParentActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    // A root is active only once its scene has awake_ set; entities made before that stay inactive
    // until UpdateActiveInHierarchy runs on them again.
    return scene_ && scene_->awake_;
}

// Recomputes the cached flag and passes a change on to the components first, then to the children.
// A child whose own switch is off stays false, so its branch is left alone.
void Entity::UpdateActiveInHierarchy() {
    bool now = activeSelf_ && ParentActive();
    if (now == activeInHierarchy_) return;
    // Set before any hook runs, so a hook that calls SetActive on this entity is compared with the
    // new state.
    activeInHierarchy_ = now;
    for (auto& ref : ComponentRefs(*this)) {
        Component* c = ref.Get();
        if (!c) continue;
        if (now) {
            ComponentLifecycle::Activate(*c);
        } else {
            ComponentLifecycle::Deactivate(*c);
            // Routines stop with their host's entity, as they would with the host.
            if (Application* app = Application::TryCurrent(); app && app->Routines().Count()) {
                app->Routines().StopAll(*c);
            }
        }
        // A hook may have flipped this entity again; the inner call handled it.
        if (activeInHierarchy_ != now) return;
    }
    for (auto& ref : ChildRefs(*this)) {
        // A child that a hook moved elsewhere was already updated by SetParent, so it is skipped.
        if (Entity* child = ref.Get(); child && child->parent_ == this) child->UpdateActiveInHierarchy();
    }
}

// Under an inactive parent this only records the switch, which takes effect once the ancestors are
// active.
void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

// Moving the new transform in destroys the old one, so a reference got from GetTransform() before
// a plain transform was replaced must not be used afterwards.
RectTransform& Entity::EnsureRect() {
    if (RectTransform* r = transform_->AsRect()) return *r;
    auto rect = std::make_unique<RectTransform>(*this);
    Vec3 p = transform_->LocalPosition();
    rect->LocalRotation(transform_->LocalRotation());
    rect->LocalScale(transform_->LocalScale());
    transform_ = std::move(rect);
    transform_->LocalPosition(p);
    return *transform_->AsRect();
}

// entity_ is set first so the hooks can reach their entity. On an inactive entity nothing runs
// now; UpdateActiveInHierarchy activates the component later.
void Entity::AttachComponent(Component* component) {
    component->entity_ = this;
    if (activeInHierarchy_) ComponentLifecycle::Activate(*component);
}

void Entity::RemoveComponent(Component* component) {
    std::erase_if(components_, [component](const auto& c) { return c.get() == component; });
}

void Entity::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Takes the owning pointer out of the parent's or scene's list. parent_ and scene_ keep their old
// values, so the caller must relink the entity or let it be deleted. A template root is in neither
// list and gives nullptr.
std::unique_ptr<Entity> Entity::DetachFromOwner() {
    auto take = [this](std::vector<std::unique_ptr<Entity>>& list) -> std::unique_ptr<Entity> {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<Entity> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    if (parent_) return take(parent_->children_);
    if (scene_) return take(scene_->roots_);
    return nullptr;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
    if (parent == parent_ && (parent || scene_)) return;
    // Walks up from the new parent. Without this check the entity would end up stored in its own
    // subtree, cut off from its scene and owning itself.
    for (Entity* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of itself or its descendant");
            return;
        }
    }
    if (!parent_ && !scene_) {
        Log::Error("SetParent: '" + name_ + "' is a template; instantiate it instead");
        return;
    }
    // Read before the move, because these values depend on the ancestors the entity is about to
    // leave.
    Vec3 worldPos = transform_->Position();
    float worldRot = transform_->Rotation();
    Vec3 worldScale = transform_->LossyScale();

    std::unique_ptr<Entity> self = DetachFromOwner();
    Transform::Changed();
    Scene* scene = scene_;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        SetSceneRecursive(parent->scene_);
    } else {
        parent_ = nullptr;
        // There is no scene here when a template's child is pulled out to become a root.
        if (!scene) scene = &ActiveSceneOrDie();
        scene->roots_.push_back(std::move(self));
        SetSceneRecursive(scene);
    }
    if (keepWorld) {
        transform_->Position(worldPos);
        transform_->Rotation(worldRot);
        Vec3 parentScale = parent ? parent->GetTransform().LossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5. A parent scale of 0 can't be
        // divided out, so the world value is used as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->LocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                div(worldScale.z, parentScale.z)});
    }
    // Runs after placement, so hooks woken by the move see the final transform.
    UpdateActiveInHierarchy();
}

int Entity::SiblingIndex() const {
    const std::vector<std::unique_ptr<Entity>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index is the position after the move: in A, B, C, D, moving A to 2 first leaves B, C, D,
// then inserts it before D, giving B, C, A, D. Values outside the list are clamped to its ends.
void Entity::SiblingIndex(int index) {
    std::vector<std::unique_ptr<Entity>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    std::unique_ptr<Entity> self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

// The large index relies on that clamp to mean the last position.
void Entity::SetAsLastSibling() { SiblingIndex(1 << 30); }
void Entity::SetAsFirstSibling() { SiblingIndex(0); }

Entity* Entity::FindDescendant(std::string_view name) const {
    std::deque<const Entity*> open{this};
    while (!open.empty()) {
        const Entity* e = open.front();
        open.pop_front();
        for (const auto& child : e->children_) {
            if (child->name_ == name) return child.get();
            open.push_back(child.get());
        }
    }
    return nullptr;
}

// Takes the first matching child at each step and never backs up, so of two children with the same
// name only the first is searched. A leading or doubled slash gives an empty part and nullptr,
// while one trailing slash is accepted: "a/" finds "a".
Entity* Entity::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Entity* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) return nullptr;
        const Entity* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Entity*>(current);
}

Entity* Entity::Find(std::string_view name) {
    Application* app = Application::TryCurrent();
    if (!app || name.empty()) return nullptr;
    size_t slash = name.find('/');
    for (Scene* scene : app->Scenes().AllScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            Entity* root = scene->Root(i);
            if (slash == std::string_view::npos) {
                if (Entity* hit = FindDepthFirst(*root, name)) return hit;
            } else if (root->ActiveInHierarchy() && root->Name() == name.substr(0, slash)) {
                // The path walk ignores active flags, so the hit is tested after it. A miss goes
                // on to the next root, which may share the name.
                Entity* hit = root->FindChild(name.substr(slash + 1));
                if (hit && hit->ActiveInHierarchy()) return hit;
            }
        }
    }
    return nullptr;
}

std::string Entity::Path() const {
    std::string path = name_;
    for (const Entity* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void Entity::Destroy(Entity* entity) {
    // The flag keeps an entity from being queued twice.
    if (!entity || entity->markedForDestroy_) return;
    if (!entity->parent_ && !entity->scene_) {
        Log::Error("Destroy: '" + entity->name_ + "' is a template and belongs to its owner");
        return;
    }
    entity->markedForDestroy_ = true;
    Application::Current().QueueDestroy(*entity);
}

void Entity::DestroyImmediate(Entity* entity) {
    if (!entity) return;
    if (!entity->parent_ && !entity->scene_) {
        Log::Error("DestroyImmediate: '" + entity->name_ + "' is a template and belongs to its owner");
        return;
    }
    Ref<Entity> ref(entity);
    TeardownTree(*entity);
    // A hook may already have removed it.
    if (Entity* e = ref.Get()) {
        std::unique_ptr<Entity> owned = e->DetachFromOwner();
        owned.reset();
    }
}

Entity* Entity::Instantiate(const Entity& original, Entity* parent, bool keepWorld) {
    Vec3 worldPos = original.GetTransform().Position();
    float worldRot = original.GetTransform().Rotation();
    std::unique_ptr<Entity> copy = EntitySerializer::Clone(original);
    if (!copy) return nullptr;
    Entity* e = copy.get();
    // The callback runs once the copy is linked to its new parent, so the world values are applied
    // against that parent. keepWorld covers position and rotation only; the local scale stays as
    // cloned.
    EntitySerializer::Adopt(std::move(copy), parent, [&](Entity& placed) {
        if (!keepWorld) return;
        placed.GetTransform().Position(worldPos);
        placed.GetTransform().Rotation(worldRot);
    });
    return e;
}

Entity* Entity::Instantiate(const Entity& original, Vec3 worldPosition, float worldRotation, Entity* parent) {
    std::unique_ptr<Entity> copy = EntitySerializer::Clone(original);
    if (!copy) return nullptr;
    Entity* e = copy.get();
    // Place before waking, so OnCreate sees the final position.
    EntitySerializer::Adopt(std::move(copy), parent, [&](Entity& placed) {
        placed.GetTransform().Position(worldPosition);
        placed.GetTransform().Rotation(worldRotation);
    });
    return e;
}

}  // namespace Engine
