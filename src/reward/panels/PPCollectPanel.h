#pragma once
// The collect dialog the cash-reward facade opens when the kit grants a
// reward by video or directly: it shows the amount, plays the rewarded
// video when the kit asks for one, flies the money into the wallet and only
// then books the reward (closeCallback). Its parameter is the kit's
// CanShowResult. Templates: "PPPrefabs/PPCollectPanel" (PayPal) and
// "PPPrefabs/PPCollectAmazon" (Amazon).
//
// The outcome goes to the facade's current requester (CurPlayer): collected
// (OnCollectAdFinish(true), then the booking), the video closed early
// (OnCollectAdFinish(false), nothing booked), or declined / no video to show
// (OnNoThanks, nothing booked). Main thread only.

#include <any>
#include <functional>
#include <string>

#include "kits/qel/CanShowResult.h"
#include "reward/IRewardedAdsPlayer.h"
#include "reward/MoneyCountType.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Engine {
class Button;
class Image;
class TextLabel;
}  // namespace Engine

namespace Brisa {

class PPCollectPanel : public Vantor::UIPanelBehaviour, public IRewardedAdsPlayer {
public:
    // The ad entry of the dialog's rewarded video.
    static constexpr const char* kAdEntry = "PPReward";
    static constexpr const char* kButtonSound = "Button.mp3";
    // Played when the second icon lands, so the sound meets the first wave.
    static constexpr const char* kArriveSound = "Get_pp_am.mp3";
    // The decline button appears this long after the dialog, so the offer is seen first.
    static constexpr float kNoThanksDelay = 1.5f;
    // One icon starts every kFlyInterval seconds and flies kFlySeconds.
    static constexpr float kFlyInterval = 0.1f;
    static constexpr float kFlySeconds = 0.4f;

    // Set by the facade: books the reward and announces the new balance.
    void SetCloseCallback(std::function<void()> action) { closeCallback = std::move(action); }

    // Parts, found by name below the panel when it is created.
    Engine::Button* collectBtn = nullptr;
    Engine::Button* noTanksBtn = nullptr;
    Engine::TextLabel* moneyText = nullptr;
    // The video marker on the collect button.
    Engine::Image* adImage = nullptr;
    // One flying icon, kept hidden; the flight copies it.
    Engine::Entity* flyObj = nullptr;
    // Where the icons land: the wallet readouts in the top bar.
    Engine::Transform* ppEndPos = nullptr;
    Engine::Transform* amEndPos = nullptr;

    // Set in the template ("walletType": "PayPal" or "Amazon").
    WalletType walletType = WalletType::PayPal;
    std::function<void()> closeCallback;
    Qel::CanShowResult result;
    int count = 10;

    // The base initialisation, then `param` as the kit's result; anything
    // else leaves the dialog without a result (logged), so collecting does nothing.
    void Init(const std::any& param) override;
    void SerializeFields(Engine::Fields& fields) override;

    // Whether Init was given the kit's result.
    bool HasResult() const { return hasResult_; }
    // Whether the icons are on their way.
    bool IsFlying() const { return stage_ == Stage::Flying; }

    // `value` as the dialog shows it: the language's currency symbol and two decimals.
    static std::string AmountText(float value);

    // What the two buttons do.
    void OnCollectClick();
    void OnNoThanksClick();

    void onRewardedVideoAdPlayStart(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                     const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayClicked(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;

protected:
    void OnCreate() override;
    void Start() override;

private:
    // Offer: both buttons wait for the player. Video: the dialog's video is
    // on. Flying: the icons are on their way. Done: the outcome is reported.
    enum class Stage { Offer, Video, Flying, Done };

    void ShowNoThanks();
    void RunFlyAnimation();
    void FlyIcon(int index);
    void OnIconArrived(int index);
    void FinishWithReward();
    // No video could be shown: the toast, the requester declines, the dialog goes.
    void NoVideo();
    // Reports "declined" to the requester and closes; nothing is booked.
    void CloseWithoutReward();
    void SetButtonsInteractable(bool interactable);

    Stage stage_ = Stage::Offer;
    bool hasResult_ = false;
};

}  // namespace Brisa
