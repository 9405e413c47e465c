/*
 * Switches the background music around a full-screen interstitial and relays its events to the
 * player held by the wrapper. The player is looked up at each event, so the receiver is whoever
 * asked last.
 */
#include "ads/wrappers/ZoSimpleIntersAdListener.h"

#include "ads/wrappers/AdWrapperSupport.h"
#include "ads/wrappers/ZoSimpleIntersAds.h"

namespace Brisa {

void ZoSimpleIntersAdListener::onInterstitialAdShow(const std::string& unitId,
                                                    const Plexa::CallbackInfo* callbackInfo) {
    // Done before the player lookup, so the music pauses even when the requester is gone.
    AdWrapperSupport::PauseMusic();
    if (IIntersAdsPlayer* player = ads.PlayerFor("onInterstitialAdShow")) player->onInterstitialAdShow(unitId, callbackInfo);
}

void ZoSimpleIntersAdListener::onInterstitialAdClose(const std::string& unitId,
                                                     const Plexa::CallbackInfo* callbackInfo) {
    // Also independent of the player; otherwise a requester destroyed during the ad would leave
    // the music paused.
    AdWrapperSupport::ResumeMusic();
    if (IIntersAdsPlayer* player = ads.PlayerFor("onInterstitialAdClose")) {
        player->onInterstitialAdClose(unitId, callbackInfo);
    }
}

void ZoSimpleIntersAdListener::onInterstitialAdClick(const std::string& unitId,
                                                     const Plexa::CallbackInfo* callbackInfo) {
    if (IIntersAdsPlayer* player = ads.PlayerFor("onInterstitialAdClick")) {
        player->onInterstitialAdClick(unitId, callbackInfo);
    }
}

}  // namespace Brisa
