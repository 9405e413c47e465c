/*
 * Passes interstitial requests to the ads kit's adapter and remembers who asked, so that the
 * listener can route the kit's events back. The listener is registered at construction and at each
 * show, and withdrawn by Destroy, which the destructor also runs. The adapter is fetched for each
 * operation and may be null.
 */
#include "ads/wrappers/ZoSimpleIntersAds.h"

#include "ads/wrappers/AdWrapperSupport.h"
#include "kits/plexa/AdapterInterface.h"

namespace Brisa {
namespace {
constexpr const char* kName = "ZoSimpleIntersAds";
}  // namespace

ZoSimpleIntersAds::ZoSimpleIntersAds(BrisaHub& owner) : hub(owner), intersAdsListener(*this) { Register(); }

ZoSimpleIntersAds::~ZoSimpleIntersAds() { Destroy(); }

void ZoSimpleIntersAds::Register() {
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        if (!registered_) AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    adapter->SetPlexaKitInterstitialAdListener(&intersAdsListener);
    registered_ = true;
}

bool ZoSimpleIntersAds::HasInterstitial() const {
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    return adapter && adapter->HasInterstitial();
}

void ZoSimpleIntersAds::ShowInterstitial(IIntersAdsPlayer* player, const std::string& adEntry) {
    // Replaces the previous requester even if no adapter is found below; later callbacks go to
    // this one.
    curAdsPlayer = PlayerHandle<IIntersAdsPlayer>(player);
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    Register();
    adapter->ShowInterstitial(adEntry);
}

void ZoSimpleIntersAds::Destroy() {
    // Without a registration there is nothing to withdraw, so the adapter is left untouched.
    if (!registered_) return;
    if (Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter()) adapter->SetPlexaKitInterstitialAdListener(nullptr);
    registered_ = false;
}

IIntersAdsPlayer* ZoSimpleIntersAds::PlayerFor(const char* callback) const {
    return AdWrapperSupport::PlayerOrDrop(curAdsPlayer, kName, callback);
}

}  // namespace Brisa
