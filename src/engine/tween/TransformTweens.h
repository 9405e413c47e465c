#pragma once
// Shortcuts that tween an entity's transform on TweenManager::Current().
// Each tween is bound to the transform's entity: it ends silently when the
// entity is destroyed, and KillAll(transform) (or KillTarget with the
// entity's id) stops it. Without a current manager they return an empty
// handle. Starting one allocates nothing once the manager is warm.

#include <span>

#include "engine/core/Math.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

class Transform;
class RectTransform;

namespace Tweens {

// World position.
Tween MoveTo(Transform& transform, Vec3 to, float duration);
// Position in the parent's space.
Tween LocalMoveTo(Transform& transform, Vec3 to, float duration);
// A RectTransform's anchored position, both axes or y only.
Tween AnchoredMoveTo(RectTransform& rect, Vec2 to, float duration);
Tween AnchoredMoveYTo(RectTransform& rect, float y, float duration);
// Local rotation about z, in degrees.
Tween LocalRotateTo(Transform& transform, float zDegrees, float duration, RotateMode mode = RotateMode::Shortest);
// Local scale, per axis or uniform.
Tween ScaleTo(Transform& transform, Vec3 to, float duration);
Tween ScaleTo(Transform& transform, float uniform, float duration);
// A RectTransform's size delta.
Tween SizeTo(RectTransform& rect, Vec2 to, float duration);
// Along a path from the current position through the waypoints, in world
// or local space; with options.orientToPath the z rotation (world or local
// to match) follows the direction of travel, 0 degrees facing +x.
Tween PathTo(Transform& transform, std::span<const Vec3> waypoints, float duration, const PathOptions& options = {});
Tween LocalPathTo(Transform& transform, std::span<const Vec3> waypoints, float duration,
                  const PathOptions& options = {});

// Kills every tween on the transform's entity; returns how many.
int KillAll(const Transform& transform, bool complete = false);

}  // namespace Tweens
}  // namespace Engine
