#pragma once
// Entity trees to and from JSON nodes. The node format (content/ uses it too):
//
//   { "name": "Claw", "active": true, "layer": 0,
//     "transform": { "position": [x, y, z], "rotation": deg, "scale": [x, y, z] },
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//               "position": [x, y], "size": [w, h] },
//     "components": [ { "type": "Image", "enabled": true, ...fields } ],
//     "children": [ ...nodes ] }
//
// Every key is optional. "rect" gives the node a RectTransform; its
// "position" is the anchored position and "size" the size delta, and only
// the z of "transform.position" applies. Components are made through the
// ComponentRegistry; an unknown type or a malformed part is logged and
// skipped, the rest of the tree still loads.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

class Entity;

class EntitySerializer {
public:
    static nlohmann::json ToJson(const Entity& entity);
    // A detached tree (a template); nullptr when the node is not an object.
    static std::unique_ptr<Entity> FromJson(const nlohmann::json& node, std::string_view context);
    // A detached deep copy.
    static std::unique_ptr<Entity> Clone(const Entity& original);
    // Links a detached tree under `parent` (nullptr: a root of the active
    // scene), lets `place` position it, then wakes it: OnCreate / OnEnable run
    // over the tree in order once it is complete.
    static Entity* Adopt(std::unique_ptr<Entity> tree, Entity* parent,
                         const std::function<void(Entity&)>& place = {});
};

}  // namespace Engine
