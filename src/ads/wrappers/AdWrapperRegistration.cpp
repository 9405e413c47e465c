/*
 * Hands the hub three functions, each of which builds one wrapper bound to the hub passed in and
 * returns it through its interface.
 */
#include "ads/wrappers/AdWrapperRegistration.h"

#include <memory>

#include "ads/wrappers/ZoSimpleBannerAds.h"
#include "ads/wrappers/ZoSimpleIntersAds.h"
#include "ads/wrappers/ZoSimpleRewardAds.h"
#include "reward/BrisaHub.h"

namespace Brisa {

void RegisterAdWrappers() {
    // No wrapper is built here; that happens when a stored function is called.
    BrisaHub::SetAdWrapperFactory(AdWrapperFactory{
        [](BrisaHub& hub) -> std::unique_ptr<IZoSimpleRewardAds> { return std::make_unique<ZoSimpleRewardAds>(hub); },
        [](BrisaHub& hub) -> std::unique_ptr<IZoSimpleIntersAds> { return std::make_unique<ZoSimpleIntersAds>(hub); },
        [](BrisaHub& hub) -> std::unique_ptr<IZoSimpleBannerAds> { return std::make_unique<ZoSimpleBannerAds>(hub); },
    });
}

}  // namespace Brisa
