#pragma once
// The level-end panel: the level's coins free, or multiplied by the segment
// under the swinging pointer after a rewarded video; either claim starts the
// next level. It is the only way on to the next level. The coins are credited
// at the claim, and a coin fly shows them landing on the counter.
//
// While no rewarded video is ready the panel says so: the bar is dimmed and,
// in place of a payout nobody can get, says that the multiplier needs a
// video; the video button reads "No video yet" and steps back beside the
// free claim, which becomes the main button. An ad that becomes ready while
// the panel is open brings the video claim back.

#include <any>
#include <optional>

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
    // Opacity of the video button and the bar while no rewarded ad is ready.
    static constexpr float kUnavailableAlpha = 0.5f;
    static constexpr float kUnavailableBarAlpha = 0.45f;
    // Language keys of the texts while no video is ready, and of the video
    // button's own label.
    static constexpr const char* kNeedVideoKey = "Success-NeedVideo";
    static constexpr const char* kNoVideoKey = "Success-NoVideo";
    static constexpr const char* kVideoKey = "Success-Video";
    // How long the claimed coins show before they fly to the counter.
    static constexpr float kClaimShowSeconds = 0.3f;

    Engine::Button* freeReceiveBtn = nullptr;
    Engine::Button* videoReceiveBtn = nullptr;
    // The rotating light behind the coins.
    Engine::Transform* lightEffect = nullptr;
    // The multiplier bar; it carries pointerRotateMono and pointAnimator.
    Engine::Entity* pointerObj = nullptr;
    Engine::TextLabel* videoText = nullptr;
    Engine::TextLabel* baseMoneyText = nullptr;
    // Under the bar while no video is ready: the multiplier needs one.
    Engine::TextLabel* needVideoText = nullptr;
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
    // Whether the panel shows the video claim as available.
    bool ShowsVideoReady() const { return videoReady_.value_or(false); }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Lays the panel out for a video that can (or cannot) be watched now.
    void ShowVideoReady(bool ready);
    // The coins claimed, flying from the panel's amount to the counter.
    void LaunchClaimFly(int coins);

    // Pays `coins` once and starts the next level; the video claim closes
    // before the level starts, the free claim after.
    void Claim(int coins, bool closeFirst);

    bool claimed_ = false;
    int adClosedToken_ = 0;
    std::optional<bool> videoReady_;
    // The two buttons' places in the template (the layout with a video ready).
    Engine::Vec2 videoPlace_{}, freePlace_{};
};
