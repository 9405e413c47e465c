#pragma once
// 2D trigger colliders. Shapes are measured in world units (one world unit is
// 100 layout units) around the entity's world position and turned by its
// world rotation; the entity's scale does not change them, so a template's
// collider matches the radius its data gives.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;

// Components that want to hear about contacts of their entity's colliders.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    // `own` is the collider of this entity, `other` the one it touched.
    virtual void OnTriggerEnter(Collider& own, Collider& other) = 0;
    virtual void OnTriggerExit(Collider& /*own*/, Collider& /*other*/) {}
};

class Collider : public Component {
public:
    enum class Shape { Circle, Box };

    Shape GetShape() const { return shape_; }
    // Offset of the shape's centre from the entity, in world units.
    Vec2 Offset() const { return offset_; }
    void Offset(Vec2 v) { offset_ = v; }
    // The shape's centre in world units.
    Vec2 WorldCenter() const;
    // Where the shape lies in the world: its centre and its turn in degrees.
    struct Placement {
        Vec2 center;
        float rotation = 0;
    };
    // Both in one walk up the parent chain (each walk recomputes the layout
    // rectangles above, so the contact search places a collider once a frame).
    Placement Place() const;
    // Registration order, which fixes the order of contacts within a frame.
    uint64_t Order() const { return order_; }

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    void OnEnable() override;
    void OnDisable() override;

    Vec2 offset_{};

private:
    Shape shape_;
    uint64_t order_ = 0;
};

class CircleCollider : public Collider {
public:
    CircleCollider() : Collider(Shape::Circle) {}
    float Radius() const { return radius_; }
    void Radius(float r) { radius_ = r; }
    void SerializeFields(Fields& f) override;

private:
    float radius_ = 0.5f;
};

// A box whose corners are rounded by the edge radius: everything within that
// distance of the box counts as touching it.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec2 Size() const { return size_; }
    void Size(Vec2 s) { size_ = s; }
    float EdgeRadius() const { return edgeRadius_; }
    void EdgeRadius(float r) { edgeRadius_ = r; }
    void SerializeFields(Fields& f) override;
    // Distance from a world point to the box outline (0 inside), before the
    // edge radius is taken off.
    float DistanceTo(Vec2 worldPoint) const { return DistanceTo(worldPoint, Place()); }
    // The same for the box placed at `at`.
    float DistanceTo(Vec2 worldPoint, const Placement& at) const;

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace Engine
