#include "reward/PPAdsCtrl.h"

#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"

namespace Brisa {
namespace {

using Vantor::VantorFrameworkLog;

bool HasCollectDialog(const std::string& currency) {
    return currency == PPCurrencyCofig::coin || currency == PPCurrencyCofig::amazon;
}

}  // namespace

PPAdsCtrl& PPAdsCtrl::Instance() {
    static PPAdsCtrl ctrl;
    return ctrl;
}

void PPAdsCtrl::ShowRewardAds(const std::string& eventName, const InitCallBack& init) {
    if (m_isPlaying) {
        VantorFrameworkLog::Warning("广告未结束");
        return;
    }
    IZoSimpleRewardAds* ads = BrisaHub::Instance().rewordAds;
    if (!ads || !ads->HasReward()) {
        VantorFrameworkLog::Info("没有广告填充");
        return;
    }
    if (init) init();
    ads->ShowReward(this, eventName);
}

void PPAdsCtrl::ShowInterstAds(const std::string& eventName, const InitCallBack& init) {
    if (m_isPlaying) {
        VantorFrameworkLog::Warning("广告未结束");
        return;
    }
    IZoSimpleIntersAds* ads = BrisaHub::Instance().intersAds;
    if (!ads || !ads->HasInterstitial()) {
        VantorFrameworkLog::Info("没有广告填充");
        return;
    }
    if (init) init();
    ads->ShowInterstitial(this, eventName);
}

void PPAdsCtrl::ShowPPAds(const std::string& eventName, const std::string& currency, const InitCallBack& init) {
    if (m_isPlaying) {
        VantorFrameworkLog::Warning("广告未结束");
        return;
    }
    IQelPPAds* kit = BrisaHub::Instance().PPAds;
    const QelStatus status = kit ? kit->CurStatus() : QelStatus::NOT_INIT;
    if (status != QelStatus::QEL_OPEN) {
        VantorFrameworkLog::Warning(std::string("当前sdk状态") + QelStatusName(status));
        return;
    }
    ClearAllPPEvent();
    if (init) init();
    const Qel::CanShowResult result = kit->SendEvent(this, currency, eventName);
    // The facade has logged why; without this the requester would wait for
    // an answer that never comes (a prop tap or a token doing nothing).
    if (LeadsNowhere(result, currency)) OnNoThanks();
}

bool PPAdsCtrl::LeadsNowhere(const Qel::CanShowResult& result, const std::string& currency) {
    if (!result.canShow) return true;
    switch (result.pickCondition) {
        case Qel::PickCondition::ad:
        case Qel::PickCondition::direct: return !HasCollectDialog(currency);
        // Answered through ShowNopop, which knows whether anyone animates it.
        case Qel::PickCondition::nopop: return false;
        default: return true;
    }
}

void PPAdsCtrl::ClearAllPPEvent() {
    CollectAdFinish.Clear();
    NoThanks.Clear();
    ShowNopopEvent.Clear();
}

void PPAdsCtrl::onRewardedVideoAdPlayStart(const std::string&, const Plexa::CallbackInfo*) { m_isPlaying = true; }

void PPAdsCtrl::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                          const std::string& message) {
    m_isPlaying = false;
    // Taken out first: a handler may ask for the next video.
    auto handlers = std::move(RewardedAdsFail);
    RewardedAdsFail.Clear();
    // A video that failed never closes: its close handlers go too, or the
    // next video's close would also pay what this one's requester asked for.
    RewardedAdsClosed.Clear();
    handlers.Invoke(unitId, code, message);
}

void PPAdsCtrl::onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                            const Plexa::CallbackInfo* callbackInfo) {
    m_isPlaying = false;
    auto handlers = std::move(RewardedAdsClosed);
    RewardedAdsClosed.Clear();
    // Likewise a closed video cannot fail any more.
    RewardedAdsFail.Clear();
    handlers.Invoke(unitId, isReward, callbackInfo);
}

void PPAdsCtrl::onRewardedVideoAdPlayClicked(const std::string&, const Plexa::CallbackInfo*) {}

void PPAdsCtrl::onInterstitialAdShow(const std::string&, const Plexa::CallbackInfo*) { m_isPlaying = true; }

void PPAdsCtrl::onInterstitialAdClose(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) {
    auto handlers = std::move(IntersAdsClose);
    IntersAdsClose.Clear();
    m_isPlaying = false;
    handlers.Invoke(unitId, callbackInfo);
}

void PPAdsCtrl::onInterstitialAdClick(const std::string&, const Plexa::CallbackInfo*) {}

void PPAdsCtrl::OnCollectAdFinish(bool bSuc) {
    auto handlers = std::move(CollectAdFinish);
    CollectAdFinish.Clear();
    m_isPlaying = false;
    handlers.Invoke(bSuc);
}

// The list stays until the next ShowPPAds empties it.
void PPAdsCtrl::OnNoThanks() {
    m_isPlaying = false;
    NoThanks.Invoke();
}

void PPAdsCtrl::ShowNopop(const std::string& currency, float value, const std::function<void()>& animEndCallback) {
    m_isPlaying = false;
    if (ShowNopopEvent.Empty()) {
        // Nobody animates the reward, so nothing books it: the requester goes
        // on as when it is declined.
        VantorFrameworkLog::Warning("PPAdsCtrl: nopop " + currency + " with no animation; handled as no thanks");
        NoThanks.Invoke();
        return;
    }
    auto handlers = std::move(ShowNopopEvent);
    ShowNopopEvent.Clear();
    handlers.Invoke(currency, value, animEndCallback);
}

}  // namespace Brisa
