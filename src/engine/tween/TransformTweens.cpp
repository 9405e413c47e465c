/*
 * Connects transforms to the tween manager. Each constant pairs a getter and a setter for one
 * value of an entity's transform, and the shortcuts pass such a pair, with the transform's entity
 * and the goal, to the current manager. Plain moves, scales and sizes go through Start; rotations
 * and paths call the manager themselves because they need extra arguments. The manager is looked
 * up on every call, so a shortcut acts on whichever one is current at that moment.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"

namespace Engine::Tweens {
namespace {

// The target of every transform tween is the entity (the engine object that
// owns the transform), so the tween lives and dies with it.

constexpr auto kPosition = MakeTweenProperty<Entity, Vec3,
    [](const Entity& e) { return e.GetTransform().Position(); },
    [](Entity& e, Vec3 v) { e.GetTransform().Position(v); }>();

// Shared by LocalMoveTo and LocalPathTo, so a change to this pair affects both.
constexpr auto kLocalPosition = MakeTweenProperty<Entity, Vec3,
    [](const Entity& e) { return e.GetTransform().LocalPosition(); },
    [](Entity& e, Vec3 v) { e.GetTransform().LocalPosition(v); }>();

constexpr auto kRotation = MakeTweenProperty<Entity, float,
    [](const Entity& e) { return e.GetTransform().Rotation(); },
    [](Entity& e, float degrees) { e.GetTransform().Rotation(degrees); }>();

// Serves LocalRotateTo directly and LocalPathTo as the value turned to face the direction of
// travel.
constexpr auto kLocalRotation = MakeTweenProperty<Entity, float,
    [](const Entity& e) { return e.GetTransform().LocalRotation(); },
    [](Entity& e, float degrees) { e.GetTransform().LocalRotation(degrees); }>();

constexpr auto kLocalScale = MakeTweenProperty<Entity, Vec3,
    [](const Entity& e) { return e.GetTransform().LocalScale(); },
    [](Entity& e, Vec3 v) { e.GetTransform().LocalScale(v); }>();

// Rect values read as zero and are not written if the entity's transform is
// not a rect (the shortcuts only start them on rects).
constexpr auto kAnchoredPosition = MakeTweenProperty<Entity, Vec2,
    [](const Entity& e) { const RectTransform* r = e.GetRect(); return r ? r->AnchoredPosition() : Vec2{}; },
    [](Entity& e, Vec2 v) { if (RectTransform* r = e.GetRect()) r->AnchoredPosition(v); }>();

constexpr auto kAnchoredY = MakeTweenProperty<Entity, float,
    [](const Entity& e) { const RectTransform* r = e.GetRect(); return r ? r->AnchoredPosition().y : 0.0f; },
    [](Entity& e, float y) {
        // Reads x afresh at each write instead of keeping the starting one, so x can be changed by
        // other code or another tween while y is animated.
        if (RectTransform* r = e.GetRect()) r->AnchoredPosition({r->AnchoredPosition().x, y});
    }>();

constexpr auto kSizeDelta = MakeTweenProperty<Entity, Vec2,
    [](const Entity& e) { const RectTransform* r = e.GetRect(); return r ? r->SizeDelta() : Vec2{}; },
    [](Entity& e, Vec2 v) { if (RectTransform* r = e.GetRect()) r->SizeDelta(v); }>();

// Passes the entity rather than the transform, because the properties are defined on Entity. V
// comes from both the property and the goal, so a Vec2 goal on a Vec3 property does not compile.
template <class V>
Tween Start(Transform& transform, TweenProperty<Entity, V> property, V to, float duration) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->To(transform.GetEntity(), property, to, duration) : Tween{};
}

}  // namespace

Tween MoveTo(Transform& transform, Vec3 to, float duration) { return Start(transform, kPosition, to, duration); }

Tween LocalMoveTo(Transform& transform, Vec3 to, float duration) {
    return Start(transform, kLocalPosition, to, duration);
}

Tween AnchoredMoveTo(RectTransform& rect, Vec2 to, float duration) {
    return Start(rect, kAnchoredPosition, to, duration);
}

Tween AnchoredMoveYTo(RectTransform& rect, float y, float duration) { return Start(rect, kAnchoredY, y, duration); }

// Calls RotateTo instead of going through Start, since the mode has to reach the manager along
// with the target angle.
Tween LocalRotateTo(Transform& transform, float zDegrees, float duration, RotateMode mode) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->RotateTo(transform.GetEntity(), kLocalRotation, zDegrees, duration, mode) : Tween{};
}

Tween ScaleTo(Transform& transform, Vec3 to, float duration) { return Start(transform, kLocalScale, to, duration); }

Tween ScaleTo(Transform& transform, float uniform, float duration) {
    // The uniform factor is written to all three axes, z included, so a differing z scale ends up
    // at the same value.
    return Start(transform, kLocalScale, Vec3{uniform, uniform, uniform}, duration);
}

Tween SizeTo(RectTransform& rect, Vec2 to, float duration) { return Start(rect, kSizeDelta, to, duration); }

// Position and rotation are both the world versions here. They must stay in the same space, or a
// mover under a rotated parent would face away from its path.
Tween PathTo(Transform& transform, std::span<const Vec3> waypoints, float duration, const PathOptions& options) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->PathTo(transform.GetEntity(), kPosition, waypoints, duration, options, kRotation)
                   : Tween{};
}

// The local counterpart of PathTo: waypoints are read in the parent's space, so kLocalRotation
// goes with kLocalPosition.
Tween LocalPathTo(Transform& transform, std::span<const Vec3> waypoints, float duration, const PathOptions& options) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->PathTo(transform.GetEntity(), kLocalPosition, waypoints, duration, options,
                                     kLocalRotation)
                   : Tween{};
}

// Selects by entity id and not by property, so one call covers moves, scales and rotations alike.
// Without a current manager it returns 0.
int KillAll(const Transform& transform, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillTarget(transform.GetEntity().Id(), complete) : 0;
}

}  // namespace Engine::Tweens
