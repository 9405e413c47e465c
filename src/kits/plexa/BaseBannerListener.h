#pragma once
// The kit's own listener of banners: it reports the ad events (load, load
// failure, impression, click) and forwards impressions and clicks to the
// game's registered listener. Main thread only.

#include <string>

namespace Plexa {

class CallbackInfo;
class PlexaKitBannerAdListener;

class BaseBannerListener {
public:
    PlexaKitBannerAdListener* target = nullptr;

    void onAdLoad(const std::string& unitId);
    void onAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);
    void onAdImpress(const std::string& unitId, const CallbackInfo* info);
    void onAdClick(const std::string& unitId, const CallbackInfo* info);
};

}  // namespace Plexa
