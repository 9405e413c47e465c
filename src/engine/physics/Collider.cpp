/*
 * Places 2D colliders in the world and measures how far a point lies from a box. Place turns the
 * local offset by the entity's rotation, and DistanceTo takes such a placement and turns the point
 * back the other way. Enabling a collider adds it to PhysicsWorld, and disabling removes it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vec2 Collider::WorldCenter() const { return Place().center; }

Collider::Placement Collider::Place() const {
    const Transform& t = GetTransform();
    const Vec2 p = t.Position().xy();
    const float rotation = t.Rotation();
    if (offset_.x == 0 && offset_.y == 0) return {p, rotation};
    const float rad = rotation * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    return {{p.x + offset_.x * c - offset_.y * s, p.y + offset_.x * s + offset_.y * c}, rotation};
}

void Collider::OnEnable() { order_ = PhysicsWorld::Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Remove(*this); }

void CircleCollider::SerializeFields(Fields& f) {
    f("radius", radius_);
    f("offset", offset_);
}

void BoxCollider::SerializeFields(Fields& f) {
    f("size", size_);
    f("edgeRadius", edgeRadius_);
    f("offset", offset_);
}

float BoxCollider::DistanceTo(Vec2 worldPoint, const Placement& at) const {
    // Into the box's own frame, where it is axis-aligned around the origin.
    Vec2 d = worldPoint - at.center;
    float rad = -at.rotation * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    // With size 2 by 2 and a local point (4, 5), qx is 3 and qy is 4, giving 5; inside the box
    // both clamp to 0.
    float qx = std::max(std::fabs(local.x) - size_.x / 2, 0.0f);
    float qy = std::max(std::fabs(local.y) - size_.y / 2, 0.0f);
    return std::sqrt(qx * qx + qy * qy);
}

}  // namespace Engine
