#pragma once
// The interstitial wrapper owned by the hub: its listener registered with the
// ads kit's adapter, the requester of the latest show remembered as a handle
// (a destroyed one hears nothing; the callback is dropped with a log line).
// Without an adapter there is never an interstitial. Main thread only.

#include <string>

#include "ads/wrappers/ZoSimpleIntersAdListener.h"
#include "reward/IZoSimpleIntersAds.h"
#include "reward/PlayerHandle.h"

namespace Brisa {

class BrisaHub;

class ZoSimpleIntersAds : public IZoSimpleIntersAds {
public:
    explicit ZoSimpleIntersAds(BrisaHub& hub);
    ~ZoSimpleIntersAds() override;
    ZoSimpleIntersAds(const ZoSimpleIntersAds&) = delete;
    ZoSimpleIntersAds& operator=(const ZoSimpleIntersAds&) = delete;

    BrisaHub& hub;
    PlayerHandle<IIntersAdsPlayer> curAdsPlayer;
    ZoSimpleIntersAdListener intersAdsListener;

    bool HasInterstitial() const override;
    void ShowInterstitial(IIntersAdsPlayer* player, const std::string& adEntry) override;
    void Destroy() override;

    // The player a callback goes to; nullptr when none or destroyed (logged).
    IIntersAdsPlayer* PlayerFor(const char* callback) const;

private:
    void Register();
    bool registered_ = false;
};

}  // namespace Brisa
