#pragma once
// What the game asks of the ads kit's mediation adapter (reached through
// PlexaKitAd::Instance()). Main thread only; callbacks of every ad of a kind
// go to the one listener registered for that kind, on the main thread.

#include <string>

#include "ads/PlexaKitLogItem.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Plexa {

class PlexaKitBannerAdListener;
class PlexaKitInterstitialAdListener;
class PlexaKitRewardedVideoListener;

class AdapterInterface {
public:
    virtual ~AdapterInterface() = default;

    virtual void SetPlexaKitRewardedVideoListener(PlexaKitRewardedVideoListener* listener) = 0;
    virtual void SetPlexaKitInterstitialAdListener(PlexaKitInterstitialAdListener* listener) = 0;
    virtual void SetPlexaKitBannerAdListener(PlexaKitBannerAdListener* listener) = 0;

    virtual bool HasReward() const = 0;
    // `adEntry` names the place in the game that asked.
    virtual void ShowReward(const std::string& adEntry) = 0;
    virtual bool HasInterstitial() const = 0;
    virtual void ShowInterstitial(const std::string& adEntry) = 0;
    virtual void ShowOrReShowBanner(BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;

    virtual std::string GetMediationType() const = 0;
    virtual std::string GetMediationVersion() const = 0;
    // {"reward": ..., "inter": ..., "banner": ...} of the loading statuses.
    virtual PlexaKitParams GetLoadingStatusSummary() const = 0;
};

// The kit's adapter while the kit exists.
class PlexaKitAd {
public:
    // nullptr when there is no kit.
    static AdapterInterface* Instance();
    static void SetInstance(AdapterInterface* adapter);
};

}  // namespace Plexa
