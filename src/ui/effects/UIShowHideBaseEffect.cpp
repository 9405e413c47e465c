/*
 * Holds the single tween slot of the show/hide effects and kills that tween when the component is
 * destroyed.
 */
#include "ui/effects/UIShowHideBaseEffect.h"

#include "engine/core/Fields.h"

namespace Vantor {

void UIShowHideBaseEffect::CloseWithEffect(std::function<void()>) {}

void UIShowHideBaseEffect::SerializeFields(Engine::Fields& fields) {
    fields("durationIn", durationIn);
    fields("durationOut", durationOut);
}

void UIShowHideBaseEffect::KillTween() {
    if (twn.IsActive()) twn.Kill(false);
    twn = {};
}

void UIShowHideBaseEffect::Track(Engine::Tween tween) {
    // Overwrites the slot without killing the tween in it, so the effects call KillTween first.
    twn = tween;
    SetTweenAutoDestory(twn);
}

void UIShowHideBaseEffect::OnDestroy() {
    KillTween();
    BaseBehaviour::OnDestroy();
}

}  // namespace Vantor
