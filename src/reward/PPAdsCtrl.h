#pragma once
// How play screens ask for a rewarded video, an interstitial or a cash
// reward. Requesters add their handlers inside the init callback, which runs
// only once every gate has passed, so a refused request leaves no handler
// behind. The outcome reaches the handler lists through the callbacks this
// controller receives as the ad player and as the facade's requester.
//
// A cash request that leads to no collect dialog (the kit refuses it, or
// answers double or nopop with nobody to animate it) ends with the NoThanks
// handlers, so the requester goes on as when no ad is there. Main thread only.

#include <functional>
#include <string>

#include "kits/qel/CanShowResult.h"
#include "reward/HandlerList.h"
#include "reward/IIntersAdsPlayer.h"
#include "reward/IQelPPAdsPlayer.h"
#include "reward/IRewardedAdsPlayer.h"

namespace Brisa {

class PPAdsCtrl : public IRewardedAdsPlayer, public IIntersAdsPlayer, public IQelPPAdsPlayer {
public:
    static PPAdsCtrl& Instance();

    using InitCallBack = std::function<void()>;

    // A plain rewarded video for the ad entry `eventName`. Refused while an
    // ad of this controller plays ("广告未结束") or when no video is ready
    // ("没有广告填充"); callers check the ready state first and tell the player.
    void ShowRewardAds(const std::string& eventName, const InitCallBack& init);
    // An interstitial for the ad entry `eventName`, with the same two gates.
    void ShowInterstAds(const std::string& eventName, const InitCallBack& init);
    // A cash reward through the kit. Refused while an ad plays or while the
    // kit is not open ("当前sdk状态" + status name).
    void ShowPPAds(const std::string& eventName, const std::string& currency, const InitCallBack& init);
    // Empties CollectAdFinish, NoThanks and ShowNopopEvent.
    void ClearAllPPEvent();

    // An ad this controller asked for is on screen.
    bool IsPlaying() const { return m_isPlaying; }

    // Outcome of the current rewarded video; emptied after each call.
    HandlerList<const std::string& /*unitId*/, bool /*isReward*/, const Plexa::CallbackInfo* /*callbackInfo*/>
        RewardedAdsClosed;
    // Failure of the current rewarded video; emptied after each call.
    HandlerList<const std::string& /*unitId*/, const std::string& /*code*/, const std::string& /*message*/>
        RewardedAdsFail;
    // End of the current interstitial; emptied after each call.
    HandlerList<const std::string& /*unitId*/, const Plexa::CallbackInfo* /*callbackInfo*/> IntersAdsClose;
    // End of the collect dialog of the current cash reward; emptied after each call.
    HandlerList<bool /*bSuc*/> CollectAdFinish;
    // The player declined the current cash reward (or none came of it); kept
    // until the next ShowPPAds.
    HandlerList<> NoThanks;
    // The kit chose to let the requester animate the reward itself; a handler
    // calls the last argument when its animation ends, which books it.
    HandlerList<const std::string& /*currency*/, float /*value*/, const std::function<void()>& /*animEndCallback*/>
        ShowNopopEvent;

    // The rewarded wrapper's callbacks for this controller's videos.
    void onRewardedVideoAdPlayStart(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                     const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayClicked(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;

    // The interstitial wrapper's callbacks.
    void onInterstitialAdShow(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onInterstitialAdClose(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onInterstitialAdClick(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;

    // The facade's and the collect dialog's callbacks for this controller's requests.
    void OnCollectAdFinish(bool bSuc) override;
    void OnNoThanks() override;
    void ShowNopop(const std::string& currency, float value, const std::function<void()>& animEndCallback) override;

    // Whether the kit's answer to a cash request opens no collect dialog and
    // asks for no animation, so nothing would ever answer the requester.
    static bool LeadsNowhere(const Qel::CanShowResult& result, const std::string& currency);

private:
    PPAdsCtrl() = default;
    bool m_isPlaying = false;
};

}  // namespace Brisa
