/*
 * Passes banner callbacks on unchanged, asking the wrapper at each event for its current player,
 * so an event without a live player ends here.
 */
#include "ads/wrappers/ZoSimpleBannerAdListener.h"

#include "ads/wrappers/ZoSimpleBannerAds.h"

namespace Brisa {

void ZoSimpleBannerAdListener::onAdImpress(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) {
    if (IBannerAdsPlayer* player = ads.PlayerFor("onAdImpress")) player->onAdImpress(unitId, callbackInfo);
}

void ZoSimpleBannerAdListener::onAdClick(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) {
    if (IBannerAdsPlayer* player = ads.PlayerFor("onAdClick")) player->onAdClick(unitId, callbackInfo);
}

}  // namespace Brisa
