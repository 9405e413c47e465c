/*
 * Turns entity trees into JSON and back, and copies them directly. Build and CloneTree make each
 * node detached, fill in its transform and components, then attach its children through Adopt, so
 * no component is activated while the tree is incomplete. The result is a finished template, which
 * a further Adopt can link into a scene and wake. A child or component that can't be made is left
 * out and the others are kept.
 */
#include "engine/core/EntitySerializer.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

// A missing key or a value of the wrong type leaves `out` as it was, because get throws before the
// assignment, so the caller puts the default in first.
template <class T>
void ReadOptional(const nlohmann::json& node, const char* key, T& out, std::string_view context) {
    auto it = node.find(key);
    if (it == node.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception& e) {
        Log::Warning(std::string(context) + ": '" + key + "' ignored: " + e.what());
    }
}

// Makes one node and its subtree, or returns nullptr when the node isn't an object. `context`
// grows by a name at each level, so messages about "ok" inside "menu" carry a path ending in
// "menu/ok".
std::unique_ptr<Entity> Build(const nlohmann::json& node, const std::string& context) {
    if (!node.is_object()) {
        Log::Error(context + ": a node must be a JSON object");
        return nullptr;
    }
    std::string name = "Entity";
    ReadOptional(node, "name", name, context);
    const std::string where = context + "/" + name;
    auto rectIt = node.find("rect");
    // A rect that isn't an object counts as absent, and the entity gets a plain transform.
    bool hasRect = rectIt != node.end() && rectIt->is_object();
    std::unique_ptr<Entity> e = Entity::CreateDetached(name, hasRect);

    bool active = true;
    ReadOptional(node, "active", active, where);
    e->SetActive(active);
    int layer = 0;
    ReadOptional(node, "layer", layer, where);
    e->Layer(layer);

    Transform& t = e->GetTransform();
    if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
        Vec3 pos = t.LocalPosition();
        float rot = 0;
        Vec3 scale{1, 1, 1};
        ReadOptional(*it, "position", pos, where);
        ReadOptional(*it, "rotation", rot, where);
        ReadOptional(*it, "scale", scale, where);
        if (hasRect) {
            // For a rect, x and y come from the rect's own "position" further down; only z is
            // taken here, so a transform position of 5, 6, 7 contributes just the 7.
            pos = Vec3(t.LocalPosition().xy(), pos.z);
        }
        t.LocalPosition(pos);
        t.LocalRotation(rot);
        t.LocalScale(scale);
    }
    if (hasRect) {
        RectTransform& r = *e->GetRect();
        Vec2 v;
        // Starting from the current value means a missing key writes back what was there.
        v = r.AnchorMin(); ReadOptional(*rectIt, "anchorMin", v, where); r.AnchorMin(v);
        v = r.AnchorMax(); ReadOptional(*rectIt, "anchorMax", v, where); r.AnchorMax(v);
        v = r.Pivot(); ReadOptional(*rectIt, "pivot", v, where); r.Pivot(v);
        v = r.AnchoredPosition(); ReadOptional(*rectIt, "position", v, where); r.AnchoredPosition(v);
        v = r.SizeDelta(); ReadOptional(*rectIt, "size", v, where); r.SizeDelta(v);
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Log::Error(where + ": 'components' must be an array");
        } else {
            for (const auto& entry : *it) {
                std::string type;
                if (entry.is_object()) ReadOptional(entry, "type", type, where);
                // Also catches an entry that isn't an object or whose type isn't a string, since
                // `type` is then still empty.
                if (type.empty()) {
                    Log::Error(where + ": a component without a type was skipped");
                    continue;
                }
                Component* c = ComponentRegistry::Create(type, *e);
                if (!c) {
                    Log::Error(where + ": unknown component type '" + type + "'");
                    continue;
                }
                bool enabled = true;
                ReadOptional(entry, "enabled", enabled, where);
                c->Enabled(enabled);
                // Fields works on a copy, so the caller's JSON is not touched.
                nlohmann::json values = entry;
                Fields fields(values, Fields::Mode::Read, where + "." + type);
                c->SerializeFields(fields);
            }
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Log::Error(where + ": 'children' must be an array");
        } else {
            for (const auto& childNode : *it) {
                std::unique_ptr<Entity> child = Build(childNode, where);
                // A failed child is dropped and its siblings are still built. The parent is
                // outside every scene, so Adopt only links here.
                if (child) EntitySerializer::Adopt(std::move(child), e.get());
            }
        }
    }
    return e;
}

// The component's values into `copy`, the type's own description read
// straight across; through JSON when the two visits do not line up.
void CopyFields(Component& original, Component& copy, const std::string& context) {
    FieldTape tape;
    Fields out(tape, Fields::Mode::Write);
    original.SerializeFields(out);
    Fields in(tape, Fields::Mode::Read);
    copy.SerializeFields(in);
    // Both conditions are needed: an unbroken tape with entries left over means the copy read
    // fewer fields than the original wrote.
    if (!tape.broken && tape.next == tape.entries.size()) return;
    nlohmann::json values = nlohmann::json::object();
    Fields write(values, Fields::Mode::Write, context);
    original.SerializeFields(write);
    Fields read(values, Fields::Mode::Read, context);
    copy.SerializeFields(read);
}

// A deep copy made directly, node for node, as Build would make it from the
// original's JSON.
std::unique_ptr<Entity> CloneTree(const Entity& original) {
    const RectTransform* sourceRect = original.GetRect();
    std::unique_ptr<Entity> e = Entity::CreateDetached(original.Name(), sourceRect != nullptr);
    e->SetActive(original.ActiveSelf());
    e->Layer(original.Layer());
    const Transform& from = original.GetTransform();
    Transform& t = e->GetTransform();
    // Detached, a rect's anchor reference is the origin, so its position
    // carries only the z here; the anchored position follows.
    t.LocalPosition(sourceRect ? Vec3(t.LocalPosition().xy(), from.LocalPosition().z) : from.LocalPosition());
    t.LocalRotation(from.LocalRotation());
    t.LocalScale(from.LocalScale());
    if (sourceRect) {
        RectTransform& r = *e->GetRect();
        r.AnchorMin(sourceRect->AnchorMin());
        r.AnchorMax(sourceRect->AnchorMax());
        r.Pivot(sourceRect->Pivot());
        r.AnchoredPosition(sourceRect->AnchoredPosition());
        r.SizeDelta(sourceRect->SizeDelta());
    }
    for (const auto& c : original.Components()) {
        // Copies are created by registered name, so a component without one can't be recreated.
        const std::string type = ComponentRegistry::NameOf(*c);
        if (type.empty()) {
            Log::Error("copy of '" + original.Path() + "': component " + c->TypeName() + " is not registered, left out");
            continue;
        }
        Component* copy = ComponentRegistry::Create(type, *e);
        if (!copy) continue;
        copy->Enabled(c->Enabled());
        CopyFields(*c, *copy, original.Path());
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        if (std::unique_ptr<Entity> child = CloneTree(*original.Child(i))) EntitySerializer::Adopt(std::move(child), e.get());
    }
    return e;
}

}  // namespace

// Writes the form Build reads. Values equal to Build's defaults (active true, layer 0, enabled
// true) are left out, as are empty component and child lists.
nlohmann::json EntitySerializer::ToJson(const Entity& entity) {
    nlohmann::json node;
    node["name"] = entity.Name();
    if (!entity.ActiveSelf()) node["active"] = false;
    if (entity.Layer() != 0) node["layer"] = entity.Layer();
    const Transform& t = entity.GetTransform();
    nlohmann::json tr;
    tr["position"] = t.LocalPosition();
    tr["rotation"] = t.LocalRotation();
    tr["scale"] = t.LocalScale();
    node["transform"] = tr;
    if (const RectTransform* r = entity.GetRect()) {
        // Each inner pair starts with a string, so the JSON library makes this an object, not an
        // array.
        node["rect"] = {{"anchorMin", r->AnchorMin()}, {"anchorMax", r->AnchorMax()}, {"pivot", r->Pivot()},
                        {"position", r->AnchoredPosition()}, {"size", r->SizeDelta()}};
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : entity.Components()) {
        std::string type = ComponentRegistry::NameOf(*c);
        if (type.empty()) {
            Log::Error("copy of '" + entity.Path() + "': component " + c->TypeName() + " is not registered, left out");
            continue;
        }
        nlohmann::json values = nlohmann::json::object();
        Fields fields(values, Fields::Mode::Write, entity.Path());
        c->SerializeFields(fields);
        // Set after the fields are written, so the registered name stands even if the component
        // wrote a "type" of its own.
        values["type"] = type;
        if (!c->Enabled()) values["enabled"] = false;
        components.push_back(std::move(values));
    }
    if (!components.empty()) node["components"] = std::move(components);
    if (entity.ChildCount()) {
        nlohmann::json children = nlohmann::json::array();
        for (size_t i = 0; i < entity.ChildCount(); ++i) children.push_back(ToJson(*entity.Child(i)));
        node["children"] = std::move(children);
    }
    return node;
}

std::unique_ptr<Entity> EntitySerializer::FromJson(const nlohmann::json& node, std::string_view context) {
    return Build(node, std::string(context));
}

std::unique_ptr<Entity> EntitySerializer::Clone(const Entity& original) { return CloneTree(original); }

// Takes over the tree and links it in a fixed order: owner and parent_, then scene_ for the whole
// tree, then `place`, then activation. Under a detached parent the scene stays null and nothing
// wakes, which is how Build and CloneTree use it. Without a parent it needs a current Application
// with an active scene. A null tree gives nullptr.
Entity* EntitySerializer::Adopt(std::unique_ptr<Entity> tree, Entity* parent, const std::function<void(Entity&)>& place) {
    if (!tree) return nullptr;
    Entity* e = tree.get();
    Transform::Changed();
    if (parent) {
        e->parent_ = parent;
        parent->children_.push_back(std::move(tree));
        e->SetSceneRecursive(parent->scene_);
    } else {
        Scene* scene = Application::Current().Scenes().ActiveScene();
        e->parent_ = nullptr;
        scene->roots_.push_back(std::move(tree));
        e->SetSceneRecursive(scene);
    }
    if (place) place(*e);
    // The whole tree is linked and placed by now, so a hook can already reach its parent, siblings
    // and children.
    e->UpdateActiveInHierarchy();
    return e;
}

}  // namespace Engine
