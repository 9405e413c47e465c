#pragma once
// The level-end panel: the level's coins free, or multiplied by the segment
// under the swinging pointer after a rewarded video; either claim starts the
// next level. It is the only way on to the next level.

#include <any>

#include "engine/media/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

class PointerRotateMono;

class SuccessPanel : public Vantor::UIPanelBehaviour {
public:
    // The template path the level end opens.
    static constexpr const char* kPath = "Prefabs/Panels/SuccessPanel";
    // The ad entry of the multiplied claim.
    static constexpr const char* kAdEntry = "MultipleReward";
    // Opacity of the video button while no rewarded ad is ready.
    static constexpr float kUnavailableAlpha = 0.5f;

    Engine::Button* freeReceiveBtn = nullptr;
    Engine::Button* videoReceiveBtn = nullptr;
    // The rotating light behind the coins.
    Engine::Transform* lightEffect = nullptr;
    // The multiplier bar; it carries pointerRotateMono and pointAnimator.
    Engine::Entity* pointerObj = nullptr;
    Engine::TextLabel* videoText = nullptr;
    Engine::TextLabel* baseMoneyText = nullptr;
    PointerRotateMono* pointerRotateMono = nullptr;
    // The pointer's sweep over the bar.
    Engine::Animator* pointAnimator = nullptr;
    // The free payout: levelMoney for levels 1 to 4, else 120.
    int baseMoney = 120;
    Engine::Tween lightTween;

    void Init(const std::any& param) override;
    // Kills the light, then closes.
    void Close() override;

    // What the buttons do (public so scripts and tests can drive them too).
    void OnFreeReceive();
    void OnVideoReceive();
    // The multiplied claim's ad has closed.
    void OnRewardedAdsClosed(bool isReward);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Pays `coins` once and starts the next level; the video claim closes
    // before the level starts, the free claim after.
    void Claim(int coins, bool closeFirst);

    bool claimed_ = false;
    int adClosedToken_ = 0;
};
