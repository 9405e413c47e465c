/*
 * Scales the panel evenly on its three axes, killing the running tween before each start.
 */
#include "ui/effects/UIShowHideWithScale.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/tween/TransformTweens.h"

namespace Vantor {

void UIShowHideWithScale::SerializeFields(Engine::Fields& fields) {
    UIShowHideBaseEffect::SerializeFields(fields);
    fields("scale", scale);
}

void UIShowHideWithScale::OnEnable() {
    KillTween();
    // The tween is given only its end value, so the starting size is set here.
    GetTransform().LocalScale({scale, scale, scale});
    Track(Engine::Tweens::ScaleTo(GetTransform(), 1.0f, durationIn));
}

void UIShowHideWithScale::CloseWithEffect(std::function<void()> action) {
    KillTween();
    // A close during the show jumps to full size first instead of growing from a size in between.
    GetTransform().LocalScale({1, 1, 1});
    Engine::Tween tween = Engine::Tweens::ScaleTo(GetTransform(), scale, durationOut);
    if (action) tween.OnComplete(std::move(action));
    Track(tween);
}

}  // namespace Vantor
