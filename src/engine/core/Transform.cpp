/*
 * Derives world placement from the parent chain and UI rectangles from the parent's rectangle.
 * Both results are cached against one generation counter shared by all transforms. LocalMatrix
 * calls the virtual LocalPosition, so anchor layout flows into world matrices.
 */
#include "engine/core/Transform.h"

#include "engine/core/Entity.h"

namespace Engine {

Transform* Transform::Parent() const {
    Entity* p = entity_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

RectTransform* Transform::AsRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }
const RectTransform* Transform::AsRect() const { return isRect_ ? static_cast<const RectTransform*>(this) : nullptr; }

Affine2D Transform::LocalToWorld() const {
    // Generations start at 1 and the cached mark at 0, so the first query always computes.
    if (worldGeneration_ == generation_) return world_;
    const Transform* p = Parent();
    world_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
    worldGeneration_ = generation_;
    return world_;
}

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void Transform::Position(Vec3 world) {
    const Transform* p = Parent();
    // The virtual setter lets a RectTransform turn the result into an anchored position, and it
    // also calls Changed.
    LocalPosition(p ? p->WorldToLocal().Apply(world) : world);
}

// Rotations add up exactly along the chain (no matrix round trip), so a child
// at 30 degrees under a parent at 60 reads 90.
float Transform::Rotation() const {
    float r = localRotation_;
    for (const Transform* p = Parent(); p; p = p->Parent()) r += p->localRotation_;
    return r;
}

void Transform::Rotation(float worldDegrees) {
    const Transform* p = Parent();
    // For a world angle of 90 under a parent at 60, the local angle stored is 30.
    localRotation_ = p ? worldDegrees - p->Rotation() : worldDegrees;
    Changed();
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

Rect RectTransform::ParentRect() const {
    const Transform* p = Parent();
    if (p && p->IsRect()) return p->AsRect()->GetRect();
    return Rect{};
}

// The point between the two anchors at the pivot's fraction. With a parent spanning x -100 to 100,
// anchors 0 and 1 and pivot 0.25, x is -50.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 aMin = pr.Min() + Vec2::Scale(pr.Size(), anchorMin_);
    Vec2 aMax = pr.Min() + Vec2::Scale(pr.Size(), anchorMax_);
    return {aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
}

Rect RectTransform::GetRect() const {
    if (rectGeneration_ == Generation()) return rect_;
    Rect pr = ParentRect();
    // The anchors claim a share of the parent and sizeDelta_ is added: parent width 200, anchors 0
    // to 1 and delta -20 give 180. Equal anchors leave just sizeDelta_.
    Vec2 size = Vec2::Scale(pr.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectGeneration_ = Generation();
    return rect_;
}

// Solves the GetRect formula for sizeDelta_: a wanted width of 180 over an anchor span of 200
// stores -20.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    Vec2 span = Vec2::Scale(pr.Size(), anchorMax_ - anchorMin_);
    if (axis == 0) {
        sizeDelta_.x = size - span.x;
    } else {
        sizeDelta_.y = size - span.y;
    }
    Changed();
}

Vec3 RectTransform::LocalPosition() const {
    return Vec3(AnchorReference() + anchoredPosition_, localPosition_.z);
}

void RectTransform::LocalPosition(Vec3 p) {
    // Inverse of the getter; x and y are stored relative to the anchor point, so they shift when
    // the parent is resized, while z is kept as is.
    anchoredPosition_ = p.xy() - AnchorReference();
    localPosition_.z = p.z;
    Changed();
}

void RectTransform::WorldCorners(Vec3 out[4]) const {
    Rect r = GetRect();
    Affine2D m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y, 0});
    out[1] = m.Apply({r.x, r.y + r.height, 0});
    out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
    out[3] = m.Apply({r.x + r.width, r.y, 0});
}

}  // namespace Engine
