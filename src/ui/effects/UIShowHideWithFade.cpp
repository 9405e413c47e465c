/*
 * Fades the group's opacity with one tween at a time, killing the running one before each start.
 */
#include "ui/effects/UIShowHideWithFade.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Vantor {

void UIShowHideWithFade::OnCreate() {
    group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = GetEntity().AddComponent<Engine::CanvasGroup>();
}

void UIShowHideWithFade::OnEnable() {
    KillTween();
    if (!group) return;
    group->Alpha(0);
    Track(Engine::Tweens::FadeTo(*group, 1, durationIn));
}

void UIShowHideWithFade::CloseWithEffect(std::function<void()> action) {
    KillTween();
    // With nothing to fade the action still has to run, since the caller waits for it.
    if (!group) {
        if (action) action();
        return;
    }
    // A close during the fade-in, say at 0.4, starts from full opacity.
    group->Alpha(1);
    Engine::Tween tween = Engine::Tweens::FadeTo(*group, 0, durationOut);
    if (action) tween.OnComplete(std::move(action));
    Track(tween);
}

}  // namespace Vantor
