#include "game/panels/SuccessPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/panels/PanelCommon.h"
#include "game/panels/PointerRotateMono.h"
#include "reward/PPAdsCtrl.h"

void SuccessPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    freeReceiveBtn = GameParts::Get<Engine::Button>(root, "freeReceiveBtn");
    videoReceiveBtn = GameParts::Get<Engine::Button>(root, "videoReceiveBtn");
    if (Engine::Entity* light = GameParts::Find(root, "lightEffect")) {
        lightEffect = &light->GetTransform();
    } else {
        GameParts::ReportMissing(root, "lightEffect");
    }
    pointerObj = GameParts::Find(root, "pointerObj");
    if (pointerObj) {
        pointerRotateMono = pointerObj->GetComponent<PointerRotateMono>();
        pointAnimator = pointerObj->GetComponent<Engine::Animator>();
    }
    if (!pointerRotateMono) GameParts::ReportMissing(root, "pointerObj (PointerRotateMono)");
    if (!pointAnimator) GameParts::ReportMissing(root, "pointerObj (Animator)");
    videoText = GameParts::Get<Engine::TextLabel>(root, "videoText");
    baseMoneyText = GameParts::Get<Engine::TextLabel>(root, "baseMoneyText");
}

void SuccessPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    Engine::Ref<SuccessPanel> self(this);
    if (freeReceiveBtn) {
        freeReceiveBtn->AddListener([self] {
            if (SuccessPanel* panel = self.Get()) panel->OnFreeReceive();
        });
    }
    if (videoReceiveBtn) {
        const bool adReady = PanelCommon::RewardedAdReady();
        videoReceiveBtn->Interactable(adReady);
        // Buttons have no disabled look of their own; a dimmed one reads as "not now".
        if (!adReady) {
            Engine::Entity& button = videoReceiveBtn->GetEntity();
            Engine::CanvasGroup* group = button.GetComponent<Engine::CanvasGroup>();
            if (!group) group = button.AddComponent<Engine::CanvasGroup>();
            group->Alpha(kUnavailableAlpha);
        }
        videoReceiveBtn->AddListener([self] {
            if (SuccessPanel* panel = self.Get()) panel->OnVideoReceive();
        });
    }
    lightTween = PanelCommon::StartLightRotation(lightEffect);

    const DataManager& data = DataManager::Instance();
    const int level = data.Level();
    if (level >= 1 && level < 5) baseMoney = data.levelMoney[level - 1];
    if (baseMoneyText) baseMoneyText->SetText(std::to_string(baseMoney));
}

void SuccessPanel::OnFreeReceive() { Claim(baseMoney, /*closeFirst=*/false); }

void SuccessPanel::OnVideoReceive() {
    if (claimed_ || IsClosing()) return;
    if (pointAnimator) pointAnimator->Stop();
    Engine::Ref<SuccessPanel> self(this);
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    bool requested = false;
    ads.ShowRewardAds(kAdEntry, [self, &ads, &requested] {
        requested = true;
        SuccessPanel* panel = self.Get();
        if (!panel) return;
        ads.RewardedAdsClosed.Remove(panel->adClosedToken_);
        panel->adClosedToken_ =
            ads.RewardedAdsClosed.Add([self](const std::string&, bool isReward, const std::string&) {
                if (SuccessPanel* p = self.Get()) p->OnRewardedAdsClosed(isReward);
            });
    });
    // A refused request (an ad still playing, none ready) shows no ad: the
    // pointer swings on instead of staying parked on a segment the player
    // could then claim at leisure.
    if (!requested && pointAnimator) pointAnimator->Resume();
}

void SuccessPanel::OnRewardedAdsClosed(bool isReward) {
    adClosedToken_ = 0;
    if (!isReward) {
        // No reward: the pointer swings on and the video claim may be retried.
        if (pointAnimator) pointAnimator->Resume();
        return;
    }
    const int multiple = pointerRotateMono ? pointerRotateMono->GeCurrentMultiple() : 1;
    const long long coins = static_cast<long long>(baseMoney) * multiple;
    Claim(static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max())), /*closeFirst=*/true);
}

void SuccessPanel::Claim(int coins, bool closeFirst) {
    // One claim per level end: a second tap or a late ad answer must not pay
    // twice or skip a level.
    if (claimed_ || IsClosing()) return;
    claimed_ = true;
    DataManager& data = DataManager::Instance();
    data.Money(PanelCommon::AddClamped(data.Money(), coins));
    if (closeFirst) Close();
    data.Level(data.Level() + 1);
    GameSession::levelManager().SetLevel(data.Level());
    if (!closeFirst) Close();
}

void SuccessPanel::Close() {
    lightTween.Kill();
    UIPanelBehaviour::Close();
}

void SuccessPanel::OnDestroy() {
    lightTween.Kill();
    if (adClosedToken_ != 0) Brisa::PPAdsCtrl::Instance().RewardedAdsClosed.Remove(adClosedToken_);
    UIPanelBehaviour::OnDestroy();
}
