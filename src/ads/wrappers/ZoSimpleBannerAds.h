#pragma once
// The banner wrapper owned by the hub. The game shows no banner; the wrapper
// is there and its listener registered, so a banner shown later reports to
// its requester like the other kinds. Main thread only.

#include "ads/wrappers/ZoSimpleBannerAdListener.h"
#include "reward/IZoSimpleBannerAds.h"
#include "reward/PlayerHandle.h"

namespace Brisa {

class BrisaHub;

class ZoSimpleBannerAds : public IZoSimpleBannerAds {
public:
    explicit ZoSimpleBannerAds(BrisaHub& hub);
    ~ZoSimpleBannerAds() override;
    ZoSimpleBannerAds(const ZoSimpleBannerAds&) = delete;
    ZoSimpleBannerAds& operator=(const ZoSimpleBannerAds&) = delete;

    BrisaHub& hub;
    PlayerHandle<IBannerAdsPlayer> curAdsPlayer;
    ZoSimpleBannerAdListener adsListener;

    void ShowBanner(IBannerAdsPlayer* player, Plexa::BannerPos pos) override;
    void HideBanner() override;
    void RemoveBanner() override;
    void Destroy() override;

    // The player a callback goes to; nullptr when none or destroyed (logged).
    IBannerAdsPlayer* PlayerFor(const char* callback) const;

private:
    void Register();
    bool registered_ = false;
};

}  // namespace Brisa
