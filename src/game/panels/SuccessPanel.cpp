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
#include "game/effects/MoneyFly.h"
#include "game/level/LevelManager.h"
#include "game/machine/CoinPayout.h"
#include "game/panels/PanelCommon.h"
#include "game/panels/PointerRotateMono.h"
#include "reward/PPAdsCtrl.h"
#include "ui/node/LanguageText.h"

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
    needVideoText = GameParts::Get<Engine::TextLabel>(root, "needVideoText");
    if (videoReceiveBtn) videoPlace_ = videoReceiveBtn->GetEntity().GetRect()->AnchoredPosition();
    if (freeReceiveBtn) freePlace_ = freeReceiveBtn->GetEntity().GetRect()->AnchoredPosition();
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
        videoReceiveBtn->AddListener([self] {
            if (SuccessPanel* panel = self.Get()) panel->OnVideoReceive();
        });
    }
    ShowVideoReady(PanelCommon::RewardedAdReady());
    lightTween = PanelCommon::StartLightRotation(lightEffect);

    const DataManager& data = DataManager::Instance();
    const int level = data.Level();
    if (level >= 1 && level < 5) baseMoney = data.levelMoney[level - 1];
    if (baseMoneyText) baseMoneyText->SetText(std::to_string(baseMoney));
}

namespace {

// Sets the opacity of `e` and what is under it (a group is added when missing).
void SetGroupAlpha(Engine::Entity& e, float alpha) {
    Engine::CanvasGroup* group = e.GetComponent<Engine::CanvasGroup>();
    if (!group) group = e.AddComponent<Engine::CanvasGroup>();
    group->Alpha(alpha);
}

void Place(Engine::Button* button, Engine::Vec2 at, float scale) {
    if (!button) return;
    button->GetEntity().GetRect()->AnchoredPosition(at);
    button->GetTransform().LocalScale({scale, scale, 1});
}

// The no-video layout: the free claim large and to the right, the video
// button small beside it (the template's places are the layout with a video).
constexpr Engine::Vec2 kNoVideoVideoPlace{-255, -500};
constexpr Engine::Vec2 kNoVideoFreePlace{165, -500};
constexpr float kNoVideoVideoScale = 0.75f;
constexpr float kNoVideoFreeScale = 1.15f;

}  // namespace

void SuccessPanel::Update() {
    // A video that becomes ready (or is used up) while the panel is open.
    if (!claimed_ && !IsClosing()) {
        const bool ready = PanelCommon::RewardedAdReady();
        if (ready != ShowsVideoReady()) ShowVideoReady(ready);
    }
    UIPanelBehaviour::Update();
}

void SuccessPanel::ShowVideoReady(bool ready) {
    if (videoReady_ == ready) return;
    videoReady_ = ready;
    if (videoReceiveBtn) {
        videoReceiveBtn->Interactable(ready);
        // Buttons have no disabled look of their own; a dimmed one reads as "not now".
        SetGroupAlpha(videoReceiveBtn->GetEntity(), ready ? 1.0f : kUnavailableAlpha);
        for (Engine::TextLabel* label :
             {videoText, GameParts::Get<Engine::TextLabel>(videoReceiveBtn->GetEntity(), "videoTextShadow")}) {
            if (label) Vantor::LanguageText::Apply(*label, ready ? kVideoKey : kNoVideoKey);
        }
    }
    Place(videoReceiveBtn, ready ? videoPlace_ : kNoVideoVideoPlace, ready ? 1.0f : kNoVideoVideoScale);
    Place(freeReceiveBtn, ready ? freePlace_ : kNoVideoFreePlace, ready ? 1.0f : kNoVideoFreeScale);
    // The bar keeps swinging, dimmed, with its message in place of a payout.
    if (pointerObj) SetGroupAlpha(*pointerObj, ready ? 1.0f : kUnavailableBarAlpha);
    if (pointerRotateMono && pointerRotateMono->multioleText) {
        pointerRotateMono->multioleText->GetEntity().SetActive(ready);
    }
    if (needVideoText) {
        Vantor::LanguageText::Apply(*needVideoText, kNeedVideoKey);
        needVideoText->GetEntity().SetActive(!ready);
    }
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
            ads.RewardedAdsClosed.Add([self](const std::string&, bool isReward, const Plexa::CallbackInfo*) {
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
    const int before = data.Money();
    const int after = PanelCommon::AddClamped(before, coins);
    LaunchClaimFly(after - before);
    data.Money(after);
    if (closeFirst) Close();
    data.Level(data.Level() + 1);
    GameSession::levelManager().SetLevel(data.Level());
    if (!closeFirst) Close();
}

void SuccessPanel::LaunchClaimFly(int coins) {
    if (coins <= 0) return;
    Engine::Transform* from = baseMoneyText ? &baseMoneyText->GetTransform() : &GetTransform();
    if (MoneyFly* fly = CoinPayout::LaunchFly(from->Position())) {
        fly->ShowCredited(coins);
        fly->showFor = kClaimShowSeconds;
    }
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
