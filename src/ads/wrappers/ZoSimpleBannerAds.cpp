/*
 * Connects banner requests to the ads kit's adapter and keeps the player that its callbacks go to.
 * Construction registers the listener if an adapter exists, each show registers it again, and
 * destruction takes it back. The listener holds a reference to this object and asks PlayerFor for
 * the receiver.
 */
#include "ads/wrappers/ZoSimpleBannerAds.h"

#include "ads/wrappers/AdWrapperSupport.h"
#include "kits/plexa/AdapterInterface.h"

namespace Brisa {
namespace {
constexpr const char* kName = "ZoSimpleBannerAds";
}  // namespace

ZoSimpleBannerAds::ZoSimpleBannerAds(BrisaHub& owner) : hub(owner), adsListener(*this) { Register(); }

ZoSimpleBannerAds::~ZoSimpleBannerAds() { Destroy(); }

void ZoSimpleBannerAds::Register() {
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        // The missing adapter is reported here only while no registration stands.
        if (!registered_) AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    adapter->SetPlexaKitBannerAdListener(&adsListener);
    registered_ = true;
}

void ZoSimpleBannerAds::ShowBanner(IBannerAdsPlayer* player, Plexa::BannerPos pos) {
    // Stored before the adapter is called, so a callback raised during the show already finds the
    // new player.
    curAdsPlayer = PlayerHandle<IBannerAdsPlayer>(player);
    Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter();
    if (!adapter) {
        AdWrapperSupport::LogNoAdapter(kName);
        return;
    }
    Register();
    adapter->ShowOrReShowBanner(pos);
}

void ZoSimpleBannerAds::HideBanner() {
    if (Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter()) adapter->HideBanner();
}

void ZoSimpleBannerAds::RemoveBanner() {
    if (Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter()) adapter->RemoveBanner();
}

void ZoSimpleBannerAds::Destroy() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Destroy.
    if (!registered_) return;
    if (Plexa::AdapterInterface* adapter = AdWrapperSupport::Adapter()) adapter->SetPlexaKitBannerAdListener(nullptr);
    registered_ = false;
}

IBannerAdsPlayer* ZoSimpleBannerAds::PlayerFor(const char* callback) const {
    return AdWrapperSupport::PlayerOrDrop(curAdsPlayer, kName, callback);
}

}  // namespace Brisa
