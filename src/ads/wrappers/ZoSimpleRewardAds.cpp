/*
 * Starts rewarded videos through the ads kit's adapter and holds the two facts its listener needs
 * afterwards: the requester and the ad entry. A show stores both, registers the listener and only
 * then calls the kit; the kit's events reach the listener, which reads them back from here.
 */
#include "ads/wrappers/ZoSimpleRewardAds.h"

#include "ads/wrappers/AdWrapperSupport.h"
#include "kits/plexa/AdapterInterface.h"

namespace Brisa {
namespace {
constexpr const char* kName = "ZoSimpleRewardAds";
}  // namespace

ZoSimpleRewardAds::ZoSimpleRewardAds(BrisaHub& owner) : hub(owner), rewordedAdsListener(*this) { Register(); }

ZoSimpleRewardAds::~ZoSimpleRewardAds() { Destroy(); }

void ZoSimpleRewardAds::Register() {
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        if (!registered_) AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    adapter->SetPlexaKitRewardedVideoListener(&rewordedAdsListener);
    registered_ = true;
}

bool ZoSimpleRewardAds::HasReward() const {
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    return adapter && adapter->HasReward();
}

void ZoSimpleRewardAds::ShowReward(IRewardedAdsPlayer* player, const std::string& adEntry) {
    // Set before the show because the listener uses it as the unit when the kit reports an empty
    // one.
    curAdEntry = adEntry;
    curAdsPlayer = PlayerHandle<IRewardedAdsPlayer>(player);
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    // The kit may have come up (or been made anew) since the wrapper was.
    Register();
    adapter->ShowReward(adEntry);
}

// The entry stays until the next show replaces it, so it can still be read after the ad has
// closed.
std::string ZoSimpleRewardAds::GetAdEntry() const { return curAdEntry; }

void ZoSimpleRewardAds::Destroy() {
    if (!registered_) return;
    if (Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter()) adapter->SetPlexaKitRewardedVideoListener(nullptr);
    // Cleared even when the adapter has gone; a later show can register again.
    registered_ = false;
}

IRewardedAdsPlayer* ZoSimpleRewardAds::PlayerFor(const char* callback) const {
    return AdWrapperSupport::PlayerOrDrop(curAdsPlayer, kName, callback);
}

}  // namespace Brisa
