#pragma once
// The rewarded-video wrapper as the game sees it (built in src/ads, owned by
// the hub). Main thread only.

#include <string>

#include "reward/IRewardedAdsPlayer.h"

namespace Brisa {

class IZoSimpleRewardAds {
public:
    virtual ~IZoSimpleRewardAds() = default;
    // Whether a rewarded video is ready to show now.
    virtual bool HasReward() const = 0;
    // Remembers `adEntry` and `player` (the last requester gets every later
    // callback; one destroyed since gets none), then asks the ads kit to show.
    virtual void ShowReward(IRewardedAdsPlayer* player, const std::string& adEntry) = 0;
    // The ad entry of the last ShowReward; "" before the first.
    virtual std::string GetAdEntry() const = 0;
    // Unregisters the wrapper's listener from the ads kit.
    virtual void Destroy() = 0;
};

}  // namespace Brisa
