/*
 * Gates requests to show an ad and passes an ad's outcome to the registered handlers. Both
 * Show*Ads methods refuse while m_isPlaying is set, then check for a ready ad or an open kit, and
 * call init only after that. The outcome methods reset m_isPlaying and, except for OnNoThanks,
 * empty their list as they deliver.
 */
#include "reward/PPAdsCtrl.h"

#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"

namespace Brisa {

PPAdsCtrl& PPAdsCtrl::Instance() {
    static PPAdsCtrl ctrl;
    return ctrl;
}

void PPAdsCtrl::ShowRewardAds(const std::string& /*eventName*/, const InitCallBack& init) {
    if (m_isPlaying) {
        Vantor::VantorFrameworkLog::Warning("广告未结束");
        return;
    }
    if (!BrisaHub::Instance().rewordAds->HasReward()) {
        Vantor::VantorFrameworkLog::Info("没有广告填充");
        return;
    }
    if (init) init();
    // The ad wrapper arrives with the ads bridge; until then no ad is ever ready.
}

void PPAdsCtrl::ShowPPAds(const std::string& /*eventName*/, const std::string& /*currency*/,
                          const InitCallBack& init) {
    if (m_isPlaying) {
        Vantor::VantorFrameworkLog::Warning("广告未结束");
        return;
    }
    QelStatus status = BrisaHub::Instance().PPAds->CurStatus();
    if (status != QelStatus::QEL_OPEN) {
        Vantor::VantorFrameworkLog::Warning(std::string("当前sdk状态") + QelStatusName(status));
        return;
    }
    // Clearing comes before init, so leftover handlers go and those that init adds stay. The
    // refusals above return earlier and leave the lists as they were.
    ClearAllPPEvent();
    if (init) init();
}

void PPAdsCtrl::ClearAllPPEvent() {
    CollectAdFinish.Clear();
    NoThanks.Clear();
    ShowNopopEvent.Clear();
}

void PPAdsCtrl::OnRewardedAdsClosed(const std::string& unitId, bool isReward, const std::string& info) {
    // Reset before the handlers run, so one of them can ask for the next ad at once.
    m_isPlaying = false;
    // The list is taken out first, so a handler added during Invoke waits for the next close.
    // Clear gives the moved-from list a known empty state.
    auto handlers = std::move(RewardedAdsClosed);
    RewardedAdsClosed.Clear();
    handlers.Invoke(unitId, isReward, info);
}

void PPAdsCtrl::OnRewardedAdsFail(const std::string& unitId, int code, const std::string& message) {
    m_isPlaying = false;
    auto handlers = std::move(RewardedAdsFail);
    RewardedAdsFail.Clear();
    handlers.Invoke(unitId, code, message);
}

void PPAdsCtrl::OnCollectAdFinish(bool bSuc) {
    auto handlers = std::move(CollectAdFinish);
    CollectAdFinish.Clear();
    handlers.Invoke(bSuc);
    // The flag falls only after the handlers here, so while it is set a new request made inside
    // one is refused.
    m_isPlaying = false;
}

// The list stays until the next ShowPPAds empties it.
void PPAdsCtrl::OnNoThanks() {
    NoThanks.Invoke();
    m_isPlaying = false;
}

void PPAdsCtrl::ShowNopop(const std::string& currency, float value, const std::function<void()>& animEndCallback) {
    auto handlers = std::move(ShowNopopEvent);
    ShowNopopEvent.Clear();
    handlers.Invoke(currency, value, animEndCallback);
    m_isPlaying = false;
}

}  // namespace Brisa
