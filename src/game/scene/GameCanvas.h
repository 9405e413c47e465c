#pragma once
// The playing field's canvas: owns the ore pool, the effect layer and the
// miner, shows the level and the hooks left, hands every tap on the field to
// the claw machine's current state and handles the level end.

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "game/data/EventConfig.h"

namespace Engine {
class SkeletonAnimation;
class RectTransform;
}

class GameCanvas : public Vantor::BaseBehaviour, public Engine::IPointerClickHandler {
public:
    Engine::Canvas* uiCanvas = nullptr;
    Engine::Transform* tempPoolRoot = nullptr;
    Engine::RectTransform* OrePool = nullptr;
    Engine::TextLabel* levelText = nullptr;
    Engine::TextLabel* hookCountText = nullptr;
    Engine::Transform* effectRoot = nullptr;
    Engine::SkeletonAnimation* skeletonGraphic = nullptr;

    // Coins for each hook left when the level ends.
    static constexpr int bonusPerHook = 100;
    // The hooks-left bonus rises from under the hook sign's board (layout
    // units below the sign's centre), so its amount never covers the count.
    static constexpr float bonusBelowSign = 155;

    void OnPointerClick(const Engine::PointerEvent& eventData) override;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRefreshLevel(EventConfig::RefreshLevelEvent&);
    void OnRefreshHookCount(EventConfig::RefreshHookCountEvent&);
    // The level end: once per level, the hooks-left bonus, then the
    // level-end panel a second later.
    void OnGameWin(EventConfig::GameWinEvent&);
    // Whether the screen point is on the field, not on the HUD's chrome.
    bool IsOnField(Engine::Vec2 screenPixel) const;
    // The UI canvas is a root of its own; it may be woken after this one.
    Engine::Canvas* UiCanvas();
};
