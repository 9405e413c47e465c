#pragma once
// The kit's banner controller: it creates the banner of its placement (white
// background, bottom centre), which loads at once, and shows, hides or
// removes it on request. A banner asked to show before it has loaded shows
// once it loads. Main thread only.

#include <string>

#include "kits/plexa/BaseBannerListener.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Engine {
struct AdInfo;
}

namespace Plexa {

class PlexaKitBannerAdListener;

class MaxBannerController {
public:
    std::string placementId;
    BaseBannerListener listener;
    bool hasInit = false;
    // Asked to be on view.
    bool canShow = false;
    BannerPos lastPos = BannerPos::BOTTOM;

    void Init(const std::string& placementId);
    void SetPlexaKitBannerAdListener(PlexaKitBannerAdListener* target);
    void ShowOrReShowBanner(BannerPos pos);
    void HideBanner();
    void RemoveBanner();
    LoadingStatus GetLoadingStatus() const { return LoadingStatus::SUCCESS; }

    void OnLoaded(const Engine::AdInfo& info);
    void OnLoadFailed(const std::string& unitId, int code);
};

}  // namespace Plexa
