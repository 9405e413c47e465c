/*
 * Fades the mask by tweening the alpha of a CanvasGroup on its entity, added on first use. Started
 * tweens are kept in `tweens` so that OnDestroy can stop them.
 */
#include "ui/manager/UIMask.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Vantor {
namespace {

Engine::CanvasGroup& EnsureGroup(Engine::Entity& entity) {
    if (auto* group = entity.GetComponent<Engine::CanvasGroup>()) return *group;
    return *entity.AddComponent<Engine::CanvasGroup>();
}

}  // namespace

void UIMask::FadeIn(float seconds) {
    Engine::CanvasGroup& group = EnsureGroup(GetEntity());
    group.Alpha(0);
    tweens.push_back(Engine::Tweens::FadeTo(group, 1, seconds));
}

// Starts from the current alpha, whereas FadeIn first resets it to 0.
void UIMask::FadeOut(float seconds) {
    tweens.push_back(Engine::Tweens::FadeTo(EnsureGroup(GetEntity()), 0, seconds));
}

void UIMask::OnDestroy() {
    for (auto& tween : tweens) {
        if (tween.IsActive()) tween.Kill(false);
    }
    tweens.clear();
}

}  // namespace Vantor
