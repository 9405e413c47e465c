/*
 * Answers point and bounds questions by moving points between world space and a rect's local
 * space. Contains tests the local point against the unrotated rect, so rotation and scale need no
 * cases of their own.
 */
#include "engine/ui/RectGeometry.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine::RectGeometry {

Vec2 WorldToLocal(const RectTransform& rect, Vec3 world) { return rect.InverseTransformPoint(world).xy(); }

bool Contains(const RectTransform& rect, Vec3 world) {
    // A rect squashed to nothing by a zero scale has no inverse: it is hit nowhere.
    const Affine2D m = rect.LocalToWorld();
    // This is the determinant, the signed area scale of the transform.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-20f) return false;
    return rect.GetRect().Contains(WorldToLocal(rect, world));
}

Rect BoundsIn(const RectTransform& rect, const RectTransform& space) {
    Vec3 corners[4];
    rect.WorldCorners(corners);
    const Affine2D toSpace = space.WorldToLocal();
    // Bounds start from a real corner, since starting at zero would wrongly pull the origin in.
    Vec2 lo = toSpace.Apply(corners[0]).xy();
    Vec2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = toSpace.Apply(corners[i]).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine::RectGeometry
