#include "reward/panels/PPCollectPanel.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <span>

#include "config/audio/IAudioManager.h"
#include "config/global/TipsDefine.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"
#include "ui/alert/IAlertManager.h"

namespace Brisa {

// Templates name the wallet ("PayPal", "Amazon").
constexpr Engine::EnumName<WalletType> kWalletTypeNames[] = {{WalletType::PayPal, "PayPal"},
                                                             {WalletType::Amazon, "Amazon"}};
void to_json(nlohmann::json& j, WalletType value) {
    Engine::EnumToJson(j, value, std::span<const Engine::EnumName<WalletType>>(kWalletTypeNames));
}
void from_json(const nlohmann::json& j, WalletType& value) {
    Engine::EnumFromJson(j, value, std::span<const Engine::EnumName<WalletType>>(kWalletTypeNames));
}

namespace {

// Seconds of one full turn of the light behind the reward.
constexpr float kLightTurnSeconds = 8.0f;
// An icon's size when it lands, against its size in the dialog.
constexpr float kLandingScale = 0.6f;

// The requester of the latest reward request, or nullptr (none, or gone).
IQelPPAdsPlayer* CurrentPlayer() {
    IQelPPAds* facade = BrisaHub::Instance().PPAds;
    return facade ? facade->CurPlayer() : nullptr;
}

void PlaySound(const char* key) {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PlayEffect(key);
}

void ShowToast(const std::string& text) {
    if (Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr()) alerts->Show(text);
}

// A part of the dialog by name; a missing one is logged, so broken content
// shows up in the log.
Engine::Entity* FindPart(const Engine::Entity& root, const char* name) {
    Engine::Entity* part = root.FindDescendant(name);
    if (!part) Vantor::VantorFrameworkLog::Error("PPCollectPanel: no part '" + std::string(name) + "' below " + root.Name());
    return part;
}

template <class T>
T* FindPart(const Engine::Entity& root, const char* name) {
    Engine::Entity* part = FindPart(root, name);
    T* component = part ? part->GetComponent<T>() : nullptr;
    if (part && !component) {
        Vantor::VantorFrameworkLog::Error("PPCollectPanel: part '" + std::string(name) + "' lacks its component");
    }
    return component;
}

}  // namespace

std::string PPCollectPanel::AmountText(float value) {
    // Fixed two decimals with a point whatever the process locale says.
    char digits[64];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                         std::chars_format::fixed, 2);
    const std::string amount = ec == std::errc() ? std::string(digits, end) : std::string("0.00");
    return Vantor::TipsDefine::LanguageSymbol() + amount;
}

void PPCollectPanel::SerializeFields(Engine::Fields& fields) {
    UIPanelBehaviour::SerializeFields(fields);
    fields("walletType", walletType);
}

void PPCollectPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    collectBtn = FindPart<Engine::Button>(root, "collectBtn");
    noTanksBtn = FindPart<Engine::Button>(root, "noTanksBtn");
    moneyText = FindPart<Engine::TextLabel>(root, "moneyText");
    adImage = FindPart<Engine::Image>(root, "adImage");
    flyObj = FindPart(root, "flyObj");
    if (Engine::Entity* end = FindPart(root, "ppEndPos")) ppEndPos = &end->GetTransform();
    if (Engine::Entity* end = FindPart(root, "amEndPos")) amEndPos = &end->GetTransform();

    if (flyObj) flyObj->SetActive(false);
    Engine::Ref<PPCollectPanel> self(this);
    if (collectBtn) {
        collectBtn->AddListener([self] {
            if (PPCollectPanel* panel = self.Get()) panel->OnCollectClick();
        });
    }
    if (noTanksBtn) noTanksBtn->GetEntity().SetActive(false);
    StartOnceTimer([self](Vantor::ITimer&) {
        if (PPCollectPanel* panel = self.Get()) panel->ShowNoThanks();
    }, kNoThanksDelay);

    // The light behind the reward turns slowly while the dialog is open.
    if (Engine::Entity* light = root.FindDescendant("lightImg")) {
        // Bound to the light, so it ends with the dialog.
        Engine::Tweens::LocalRotateTo(light->GetTransform(), 360.0f, kLightTurnSeconds, Engine::RotateMode::Full)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1);
    }
}

void PPCollectPanel::ShowNoThanks() {
    if (!noTanksBtn) return;
    Engine::Ref<PPCollectPanel> self(this);
    noTanksBtn->AddListener([self] {
        if (PPCollectPanel* panel = self.Get()) panel->OnNoThanksClick();
    });
    // Once the player has chosen to collect, a decline that could no longer
    // be pressed would only stand in the way of the flying money.
    if (stage_ == Stage::Offer) noTanksBtn->GetEntity().SetActive(true);
}

void PPCollectPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    if (const auto* kitResult = std::any_cast<Qel::CanShowResult>(&param)) {
        result = *kitResult;
        hasResult_ = true;
    } else {
        Vantor::VantorFrameworkLog::Error("PPCollectPanel: the parameter is not the kit's result; nothing to collect");
    }
    if (adImage) adImage->GetEntity().SetActive(!hasResult_ || result.pickCondition != Qel::PickCondition::direct);
}

void PPCollectPanel::Start() {
    if (hasResult_ && moneyText) moneyText->SetText(AmountText(result.value));
    UIPanelBehaviour::Start();
}

void PPCollectPanel::SetButtonsInteractable(bool interactable) {
    if (collectBtn) collectBtn->Interactable(interactable);
    if (noTanksBtn) noTanksBtn->Interactable(interactable);
}

void PPCollectPanel::OnCollectClick() {
    PlaySound(kButtonSound);
    if (!hasResult_ || stage_ != Stage::Offer || IsClosing()) return;
    SetButtonsInteractable(false);
    if (result.pickCondition == Qel::PickCondition::direct) {
        RunFlyAnimation();
        return;
    }
    IZoSimpleRewardAds* ads = BrisaHub::Instance().rewordAds;
    if (ads && ads->HasReward()) {
        // The stage changes first: a wrapper may report a failure before
        // ShowReward returns.
        stage_ = Stage::Video;
        ads->ShowReward(this, kAdEntry);
    } else {
        NoVideo();
    }
}

void PPCollectPanel::OnNoThanksClick() {
    if (stage_ != Stage::Offer || IsClosing()) return;
    CloseWithoutReward();
}

void PPCollectPanel::CloseWithoutReward() {
    stage_ = Stage::Done;
    if (IQelPPAdsPlayer* player = CurrentPlayer()) player->OnNoThanks();
    Close();
}

void PPCollectPanel::NoVideo() {
    ShowToast(Vantor::TipsDefine::No_Ads());
    CloseWithoutReward();
}

void PPCollectPanel::onRewardedVideoAdPlayStart(const std::string&, const Plexa::CallbackInfo*) {}
void PPCollectPanel::onRewardedVideoAdPlayClicked(const std::string&, const Plexa::CallbackInfo*) {}

void PPCollectPanel::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                               const std::string& message) {
    if (stage_ != Stage::Video) return;
    // Both buttons are already off: ignoring the failure would leave the
    // dialog on screen for good, behind its mask. It ends as with no video.
    Vantor::VantorFrameworkLog::Warning("PPCollectPanel: the video " + unitId + " failed to show (" + code + " " +
                                        message + ")");
    NoVideo();
}

void PPCollectPanel::onRewardedVideoAdPlayClosed(const std::string&, bool isReward, const Plexa::CallbackInfo*) {
    if (stage_ != Stage::Video) return;
    if (isReward) {
        RunFlyAnimation();
        return;
    }
    stage_ = Stage::Done;
    if (IQelPPAdsPlayer* player = CurrentPlayer()) player->OnCollectAdFinish(false);
    Close();
}

void PPCollectPanel::RunFlyAnimation() {
    stage_ = Stage::Flying;
    if (noTanksBtn) noTanksBtn->GetEntity().SetActive(false);
    if (count <= 0) {
        FinishWithReward();
        return;
    }
    Engine::Ref<PPCollectPanel> self(this);
    for (int i = 0; i < count; ++i) {
        StartOnceTimer([self, i](Vantor::ITimer&) {
            if (PPCollectPanel* panel = self.Get()) panel->FlyIcon(i);
        }, static_cast<float>(i) * kFlyInterval);
    }
}

void PPCollectPanel::FlyIcon(int index) {
    Engine::Ref<PPCollectPanel> self(this);
    if (!flyObj) {
        OnIconArrived(index);
        return;
    }
    Engine::Entity* icon = Engine::Entity::Instantiate(*flyObj, flyObj->Parent());
    icon->SetActive(true);
    Engine::Transform* end = walletType == WalletType::PayPal ? ppEndPos : amEndPos;
    // Without its end the icon stays where it is for the flight's time, so
    // the reward is still booked after the last one.
    const Engine::Vec3 to = end ? end->Position() : icon->GetTransform().Position();
    Engine::Ref<Engine::Entity> flying(icon);
    // Shrinking on the way, the icon reads as going into the wallet.
    Engine::Tweens::ScaleTo(icon->GetTransform(), kLandingScale, kFlySeconds).SetEase(Engine::Ease::Linear);
    Engine::Tweens::MoveTo(icon->GetTransform(), to, kFlySeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, flying, index] {
            Engine::Entity::Destroy(flying.Get());
            if (PPCollectPanel* panel = self.Get()) panel->OnIconArrived(index);
        });
}

void PPCollectPanel::OnIconArrived(int index) {
    if (index == 1) PlaySound(kArriveSound);
    if (index == count - 1) FinishWithReward();
}

void PPCollectPanel::FinishWithReward() {
    if (stage_ == Stage::Done) return;
    stage_ = Stage::Done;
    if (IQelPPAdsPlayer* player = CurrentPlayer()) player->OnCollectAdFinish(true);
    if (closeCallback) closeCallback();
    Close();
}

}  // namespace Brisa
