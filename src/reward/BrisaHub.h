#pragma once
// The hub of the two reward kits, alive for the whole process: it brings up
// the ads kit's and the cash-reward kit's objects, owns the three ad
// wrappers and the cash-reward facade, and tells the loading screen when the
// cash-reward kit has answered.
//
// The wrappers are built in src/ads, which sits above this layer; the
// application installs their factory (SetAdWrapperFactory) before the hub is
// first touched. Without one the hub has wrappers that never have an ad.

#include <functional>
#include <memory>

#include "reward/IQelPPAds.h"
#include "reward/IZoSimpleBannerAds.h"
#include "reward/IZoSimpleIntersAds.h"
#include "reward/IZoSimpleRewardAds.h"

namespace Brisa {

class BrisaHub;

// Makes the three wrappers for a hub (each registers its listener with the
// ads kit as it is made).
struct AdWrapperFactory {
    std::function<std::unique_ptr<IZoSimpleRewardAds>(BrisaHub&)> reward;
    std::function<std::unique_ptr<IZoSimpleIntersAds>(BrisaHub&)> inters;
    std::function<std::unique_ptr<IZoSimpleBannerAds>(BrisaHub&)> banner;
};

class BrisaHub {
public:
    static BrisaHub& Instance();
    static void SetAdWrapperFactory(AdWrapperFactory factory);

    const char* version = "max3.0_2021.03.23";
    IZoSimpleRewardAds* rewordAds = nullptr;
    IZoSimpleIntersAds* intersAds = nullptr;
    IZoSimpleBannerAds* bannerAds = nullptr;
    IQelPPAds* PPAds = nullptr;
    // Called once when the cash-reward kit opened / failed to.
    std::function<void()> InitPPComplated;
    std::function<void()> InitFailed;

private:
    BrisaHub();
    std::unique_ptr<IZoSimpleRewardAds> rewardAdsImpl_;
    std::unique_ptr<IZoSimpleIntersAds> intersAdsImpl_;
    std::unique_ptr<IZoSimpleBannerAds> bannerAdsImpl_;
    std::unique_ptr<IQelPPAds> ppAdsImpl_;
};

}  // namespace Brisa
