#pragma once
// The banner wrapper as the game sees it (built in src/ads, owned by the
// hub). The game shows no banner; the wrapper exists and is registered.

#include "kits/plexa/PlexaKitTypes.h"
#include "reward/IBannerAdsPlayer.h"

namespace Brisa {

class IZoSimpleBannerAds {
public:
    virtual ~IZoSimpleBannerAds() = default;
    virtual void ShowBanner(IBannerAdsPlayer* player, Plexa::BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Brisa
