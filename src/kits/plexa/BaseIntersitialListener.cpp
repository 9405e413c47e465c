/*
 * Turns interstitial notices into kit events and passes show, close and click on to `target`,
 * which may be null. Where a notice does both, the event is logged before the game's callback
 * runs, so whatever the game does in that callback comes after it. Load results are only logged,
 * and a failed show does nothing here.
 */
#include "kits/plexa/BaseIntersitialListener.h"

#include "ads/PlexaKitEvent.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitListeners.h"

namespace Plexa {

void BaseIntersitialListener::onInterstitialAdLoad(const std::string& unitId) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoad(PlexaKitAdType::interstitial, unitId));
}

void BaseIntersitialListener::onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                                       const std::string& message) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoadFail(PlexaKitAdType::interstitial, unitId, code, message));
}

void BaseIntersitialListener::onInterstitialAdShow(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdShow(PlexaKitAdType::interstitial, unitId, info));
    if (target) target->onInterstitialAdShow(unitId, info);
}

void BaseIntersitialListener::onInterstitialAdFailedToShow(const std::string&, const std::string&, const std::string&) {
    // The game's interstitial listener has no failure callback: nothing to forward.
}

// Forwarded without a kit event, so the game's listener is the only one told of a close.
void BaseIntersitialListener::onInterstitialAdClose(const std::string& unitId, const CallbackInfo* info) {
    if (target) target->onInterstitialAdClose(unitId, info);
}

void BaseIntersitialListener::onInterstitialAdClick(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdClick(PlexaKitAdType::interstitial, unitId, info));
    if (target) target->onInterstitialAdClick(unitId, info);
}

}  // namespace Plexa
