/*
 * Builds a centred icon as a child of the prop's HUD button, puts it at the given world position
 * and runs two tweens of equal length on it, one for scale and one for position. When the move
 * completes, the button pulses and the icon is destroyed, so the pointer handed back is good for
 * the flight alone.
 */
#include "game/effects/PropFly.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/VantorFrameworkLog.h"
#include "game/effects/Pulse.h"
#include "game/hud/GameUICanvas.h"

Engine::Entity* PropFly::Launch(int prop, Engine::Vec3 fromWorld) {
    GameUICanvas* hud = GameUICanvas::Current();
    Engine::Button* button = hud ? hud->PropButton(prop) : nullptr;
    if (!button) {
        Vantor::VantorFrameworkLog::Warning("PropFly: no HUD button for prop " + std::to_string(prop));
        return nullptr;
    }
    Engine::Entity& home = button->GetEntity();
    Engine::Entity* fly = Engine::Entity::Create("PropFly", &home, true);
    Engine::RectTransform& rect = *fly->GetRect();
    rect.AnchorMin({0.5f, 0.5f});
    rect.AnchorMax({0.5f, 0.5f});
    rect.Pivot({0.5f, 0.5f});
    rect.SizeDelta({kStartSize, kStartSize});
    // Set after parenting: the icon starts at the caller's world point, while the move tween below
    // works in the button's local space and ends at zero.
    fly->GetTransform().Position(fromWorld);
    auto* icon = fly->AddComponent<Engine::Image>();
    icon->SpriteName("hud_prop" + std::to_string(prop));
    icon->PreserveAspect(true);
    // The icon ends on top of the button and must not take its taps.
    icon->RaycastTarget(false);

    // Bound to the fly's own object: a scene change ends both tweens with it.
    Engine::Ref<Engine::Entity> self(fly);
    Engine::Ref<Engine::Entity> target(&home);
    Engine::Tweens::ScaleTo(fly->GetTransform(), kEndScale, kFlySeconds).SetEase(Engine::Ease::InOutQuad);
    Engine::Tweens::LocalMoveTo(fly->GetTransform(), {0, 0, 0}, kFlySeconds)
        .SetEase(Engine::Ease::InOutQuad)
        .OnComplete([self, target] {
            if (Engine::Entity* landed = target.Get()) Pulse::Play(landed->GetTransform());
            if (Engine::Entity* done = self.Get()) Engine::Entity::Destroy(done);
        });
    return fly;
}
