#pragma once
// What every object that asks the cash-reward facade for a reward
// implements: PPAdsCtrl and the reward panels.

#include <functional>
#include <string>

namespace Brisa {

class IQelPPAdsPlayer {
public:
    virtual ~IQelPPAdsPlayer() = default;
    // The collect dialog finished: true after the reward was collected,
    // false when its video closed without reward.
    virtual void OnCollectAdFinish(bool bSuc) = 0;
    // The player declined in the collect dialog, or no ad was there.
    virtual void OnNoThanks() = 0;
    // The kit chose no dialog: the requester animates `value` of `currency`
    // itself and calls `animEndCallback` at the end, which books it.
    virtual void ShowNopop(const std::string& currency, float value, const std::function<void()>& animEndCallback) = 0;
};

}  // namespace Brisa
