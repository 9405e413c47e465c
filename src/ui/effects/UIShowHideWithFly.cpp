/*
 * Moves the panel in a straight line between the world origin and a point `distance` away. Each
 * start kills the running tween, so a show and a hide do not both drive the transform.
 */
#include "ui/effects/UIShowHideWithFly.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/tween/TransformTweens.h"

namespace Vantor {

void UIShowHideWithFly::SerializeFields(Engine::Fields& fields) {
    UIShowHideBaseEffect::SerializeFields(fields);
    fields("dirVecIn", dirVecIn);
    fields("dirVecOut", dirVecOut);
    fields("distance", distance);
}

Engine::Vec3 UIShowHideWithFly::Offset(Engine::Vec2 direction) const {
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A zero direction stays at the origin rather than dividing by zero.
    if (length <= 0) return {0, 0, 0};
    // Direction {3, 4} with distance 10 has length 5 and gives {6, 8, 0}.
    return {direction.x / length * distance, direction.y / length * distance, 0};
}

void UIShowHideWithFly::OnEnable() {
    KillTween();
    GetTransform().Position(Offset(dirVecIn));
    Track(Engine::Tweens::MoveTo(GetTransform(), {0, 0, 0}, durationIn));
}

void UIShowHideWithFly::CloseWithEffect(std::function<void()> action) {
    KillTween();
    // The position is not reset first, so a close during the fly-in leaves from wherever the panel
    // is.
    Engine::Tween tween = Engine::Tweens::MoveTo(GetTransform(), Offset(dirVecOut), durationOut);
    if (action) tween.OnComplete(std::move(action));
    Track(tween);
}

}  // namespace Vantor
