#pragma once
// The rewarded-video wrapper owned by the hub: it registers its listener with
// the ads kit's adapter, remembers the requester and the ad entry of the
// latest show, and is where the listener finds them. A requester destroyed
// since its request hears nothing: the callback is dropped with a log line.
//
// The adapter may be missing (the kit did not come up) or come up after the
// wrapper: then there is never an ad, and every show registers the listener
// again with the adapter of the moment. Main thread only.

#include <string>

#include "ads/wrappers/ZoSimpleRewardedAdListener.h"
#include "reward/IZoSimpleRewardAds.h"
#include "reward/PlayerHandle.h"

namespace Brisa {

class BrisaHub;

class ZoSimpleRewardAds : public IZoSimpleRewardAds {
public:
    explicit ZoSimpleRewardAds(BrisaHub& hub);
    // Unregisters the listener, so the kit never calls into a freed wrapper.
    ~ZoSimpleRewardAds() override;
    ZoSimpleRewardAds(const ZoSimpleRewardAds&) = delete;
    ZoSimpleRewardAds& operator=(const ZoSimpleRewardAds&) = delete;

    BrisaHub& hub;
    PlayerHandle<IRewardedAdsPlayer> curAdsPlayer;
    ZoSimpleRewardedAdListener rewordedAdsListener;
    std::string curAdEntry;

    bool HasReward() const override;
    void ShowReward(IRewardedAdsPlayer* player, const std::string& adEntry) override;
    std::string GetAdEntry() const override;
    void Destroy() override;

    // The player a callback goes to: nullptr when none was set, or when it
    // has been destroyed (then `callback` is logged as dropped).
    IRewardedAdsPlayer* PlayerFor(const char* callback) const;

private:
    void Register();
    bool registered_ = false;
};

}  // namespace Brisa
