#pragma once
// The interstitial wrapper as the game sees it (built in src/ads, owned by
// the hub). Main thread only.

#include <string>

#include "reward/IIntersAdsPlayer.h"

namespace Brisa {

class IZoSimpleIntersAds {
public:
    virtual ~IZoSimpleIntersAds() = default;
    virtual bool HasInterstitial() const = 0;
    // Remembers `player` as the target of later callbacks, then asks the kit.
    virtual void ShowInterstitial(IIntersAdsPlayer* player, const std::string& adEntry) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Brisa
