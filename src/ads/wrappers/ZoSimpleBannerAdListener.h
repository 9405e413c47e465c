#pragma once
// The one banner listener the game registers with the ads kit: impressions
// and clicks go to the banner wrapper's current player.

#include <string>

#include "kits/plexa/PlexaKitListeners.h"

namespace Brisa {

class ZoSimpleBannerAds;

class ZoSimpleBannerAdListener : public Plexa::PlexaKitBannerAdListener {
public:
    explicit ZoSimpleBannerAdListener(ZoSimpleBannerAds& ads) : ads(ads) {}

    ZoSimpleBannerAds& ads;

    void onAdImpress(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onAdClick(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
};

}  // namespace Brisa
