#pragma once
// The hub of the two reward kits, alive for the whole process: made when it
// is first touched (in a normal start by the loading screen), it brings up
// the ads kit's object ("Load/PlexaKit") and the cash-reward kit's
// ("Load/QelSdk"), makes the three ad wrappers and the cash-reward facade,
// routes the cash-reward kit's analytics events into the ads kit's log, and
// tells the loading screen when the cash-reward kit has answered.
//
// The wrappers are built in src/ads, which sits above this layer; the
// application installs their factory (SetAdWrapperFactory) before the hub is
// first touched. Without one the hub has wrappers that never have an ad.
// Main thread only.

#include <cstdint>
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
    // The hub if it has been made, else nullptr (never makes one: for
    // teardown paths that must not bring the kits up).
    static BrisaHub* Existing();
    static void SetAdWrapperFactory(AdWrapperFactory factory);
    // Tests make an application per case: this tears the hub down (as
    // Destroy does) once a case's application is gone, so the next
    // Instance() builds a hub, and kit objects, in the next one.
    static void ResetForTests();

    ~BrisaHub();
    BrisaHub(const BrisaHub&) = delete;
    BrisaHub& operator=(const BrisaHub&) = delete;

    const char* version = "max3.0_2021.03.23";
    IZoSimpleRewardAds* rewordAds = nullptr;
    IZoSimpleIntersAds* intersAds = nullptr;
    IZoSimpleBannerAds* bannerAds = nullptr;
    IQelPPAds* PPAds = nullptr;
    // Called once when the cash-reward kit opened / failed to.
    std::function<void()> InitPPComplated;
    std::function<void()> InitFailed;

    // Unregisters the wrappers' listeners from the ads kit and drops the
    // scene-loaded subscription. The game never calls it.
    void Destroy();

private:
    BrisaHub();

    std::unique_ptr<IZoSimpleRewardAds> rewardAdsImpl_;
    std::unique_ptr<IZoSimpleIntersAds> intersAdsImpl_;
    std::unique_ptr<IZoSimpleBannerAds> bannerAdsImpl_;
    std::unique_ptr<IQelPPAds> ppAdsImpl_;
    // The application whose scene manager holds the subscription (its serial).
    uint64_t subscribedApp_ = 0;
    int sceneLoadedToken_ = 0;
    bool destroyed_ = false;
};

}  // namespace Brisa
