#pragma once
// The one rewarded-video listener the game registers with the ads kit. Every
// callback gets the last ad entry as its unit when the kit reports none; the
// start pauses the music, the close resumes it and, for a watched video
// while the cash-reward kit is open, counts the ad for the cash-out targets
// whose three-day window has started and for the kit's "show_ad_number".
// Then the callback goes to the wrapper's current player. Main thread only.

#include <string>

#include "kits/plexa/PlexaKitListeners.h"

namespace Brisa {

class ZoSimpleRewardAds;

class ZoSimpleRewardedAdListener : public Plexa::PlexaKitRewardedVideoListener {
public:
    explicit ZoSimpleRewardedAdListener(ZoSimpleRewardAds& ads) : ads(ads) {}

    ZoSimpleRewardAds& ads;

    void onRewardedVideoAdPlayStart(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                     const Plexa::CallbackInfo* callbackInfo) override;
    void onRewardedVideoAdPlayClicked(const std::string& unitId, const Plexa::CallbackInfo* callbackInfo) override;

private:
    // `unitId`, or the last ad entry when the kit reported an empty unit.
    std::string UnitOrEntry(const std::string& unitId) const;
    // One more watched video for every target of PayPal and Amazon whose
    // three-day window has started (saved at once).
    void CountAdForStartedTargets();
};

}  // namespace Brisa
