#pragma once
// Rectangle questions the UI asks on top of RectTransform's layout: hit
// tests of world points (through rotation and scale) and bounds of one rect
// seen from another's space.

#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

namespace RectGeometry {

// The world point in the rect's local space (its pivot at the origin).
Vec2 WorldToLocal(const RectTransform& rect, Vec3 world);
// Whether the world point lies inside the rect, edges included.
bool Contains(const RectTransform& rect, Vec3 world);
// The axis-aligned bounds of `rect`'s corners in `space`'s local space.
Rect BoundsIn(const RectTransform& rect, const RectTransform& space);

}  // namespace RectGeometry
}  // namespace Engine
