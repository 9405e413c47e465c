#pragma once
// The one interstitial listener the game registers with the ads kit: the show
// pauses the music, the close resumes it, and each callback then goes, with
// the unit as it came, to the wrapper's current player. Main thread only.

#include <string>

#include "kits/plexa/PlexaKitListeners.h"

namespace Brisa {

class ZoSimpleIntersAds;

class ZoSimpleIntersAdListener : public Plexa::PlexaKitInterstitialAdListener {
public:
    explicit ZoSimpleIntersAdListener(ZoSimpleIntersAds& ads) : ads(ads) {}

    ZoSimpleIntersAds& ads;

    void onInterstitialAdShow(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onInterstitialAdClose(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onInterstitialAdClick(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
};

}  // namespace Brisa
