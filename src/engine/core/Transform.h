#pragma once
// Placement of an entity relative to its parent: local position, rotation about
// z in degrees and scale. World values compose the parent chain. A RectTransform
// adds UI layout (anchors, pivot, anchored position, size delta).

#include "engine/core/Math.h"

namespace Engine {

class Entity;
class RectTransform;

class Transform {
public:
    explicit Transform(Entity& owner) : entity_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& GetEntity() const { return entity_; }
    // The parent's transform, or nullptr for a root.
    Transform* Parent() const;
    bool IsRect() const { return isRect_; }
    RectTransform* AsRect();
    const RectTransform* AsRect() const;

    virtual Vec3 LocalPosition() const { return localPosition_; }
    virtual void LocalPosition(Vec3 p) {
        localPosition_ = p;
        Changed();
    }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void LocalRotation(float degrees) {
        localRotation_ = degrees;
        Changed();
    }
    Vec3 LocalScale() const { return localScale_; }
    void LocalScale(Vec3 s) {
        localScale_ = s;
        Changed();
    }

    // World position and rotation through the parent chain.
    Vec3 Position() const;
    void Position(Vec3 world);
    float Rotation() const;
    void Rotation(float worldDegrees);
    // Product of the scales up the chain (ignores skew from rotated parents).
    Vec3 LossyScale() const;

    Affine2D LocalMatrix() const { return Affine2D::Make(LocalPosition(), localRotation_, localScale_); }
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

    // World matrices and layout rectangles are kept until any placement in
    // any tree changes: a query walks up the parent chain, and the physics,
    // input and render stages ask for the same ones many times while nothing
    // moves. Every setter calls Changed(); so must whatever changes a parent.
    static void Changed() { ++generation_; }

protected:
    Transform(Entity& owner, bool isRect) : entity_(owner), isRect_(isRect) {}
    static uint64_t Generation() { return generation_; }
    Vec3 localPosition_{};

private:
    inline static uint64_t generation_ = 1;
    Entity& entity_;
    mutable uint64_t worldGeneration_ = 0;
    mutable Affine2D world_;
    bool isRect_ = false;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

// UI layout. Anchors are fractions of the parent's rectangle; the pivot is a
// fraction of this one's. The anchored position places the pivot relative to
// the anchor reference point, so the local position follows the parent's size.
// A parent without a rect counts as a zero-size rectangle at its origin.
class RectTransform : public Transform {
public:
    explicit RectTransform(Entity& owner) : Transform(owner, true) {}

    Vec2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vec2 v) { Set(anchorMin_, v); }
    Vec2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vec2 v) { Set(anchorMax_, v); }
    Vec2 Pivot() const { return pivot_; }
    void Pivot(Vec2 v) { Set(pivot_, v); }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void AnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vec2 v) { Set(sizeDelta_, v); }

    // The rectangle in this object's local space (its pivot at the origin).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    Vec3 LocalPosition() const override;
    void LocalPosition(Vec3 p) override;

    // Corners of the rectangle in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec3 out[4]) const;

private:
    void Set(Vec2& field, Vec2 v) {
        field = v;
        Changed();
    }
    Rect ParentRect() const;
    Vec2 AnchorReference() const;

    mutable uint64_t rectGeneration_ = 0;
    mutable Rect rect_{};

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace Engine
