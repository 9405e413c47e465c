#pragma once
// How play screens ask for a rewarded video or a cash reward. Requesters add
// their handlers inside the init callback, which runs only once every gate
// has passed, so a refused request leaves no handler behind.

#include <functional>
#include <string>

#include "reward/HandlerList.h"

namespace Brisa {

class PPAdsCtrl {
public:
    static PPAdsCtrl& Instance();

    using InitCallBack = std::function<void()>;

    // A plain rewarded video for the ad entry `eventName`. Refused while an
    // ad plays ("广告未结束") or when no ad is ready ("没有广告填充").
    void ShowRewardAds(const std::string& eventName, const InitCallBack& init);
    // A cash reward through the kit. Refused while an ad plays or while the
    // kit is not open ("当前sdk状态" + status name).
    void ShowPPAds(const std::string& eventName, const std::string& currency, const InitCallBack& init);
    // Empties CollectAdFinish, NoThanks and ShowNopopEvent.
    void ClearAllPPEvent();

    bool IsPlaying() const { return m_isPlaying; }

    HandlerList<const std::string& /*unitId*/, bool /*isReward*/, const std::string& /*callbackInfo*/>
        RewardedAdsClosed;
    HandlerList<const std::string& /*unitId*/, int /*code*/, const std::string& /*message*/> RewardedAdsFail;
    HandlerList<bool /*bSuc*/> CollectAdFinish;
    HandlerList<> NoThanks;
    // The kit chose to let the requester animate the reward itself; a handler
    // calls the last argument when its animation ends, which books it.
    HandlerList<const std::string& /*currency*/, float /*value*/, const std::function<void()>& /*animEndCallback*/>
        ShowNopopEvent;

    // Outcome callbacks (from the ad wrapper and the collect dialog).
    void OnRewardedAdsClosed(const std::string& unitId, bool isReward, const std::string& info);
    void OnRewardedAdsFail(const std::string& unitId, int code, const std::string& message);
    void OnCollectAdFinish(bool bSuc);
    void OnNoThanks();
    void ShowNopop(const std::string& currency, float value, const std::function<void()>& animEndCallback);

private:
    PPAdsCtrl() = default;
    bool m_isPlaying = false;
};

}  // namespace Brisa
