#pragma once
// The kit's own listener of interstitials: it reports the ad events (load,
// load failure, show, click) and forwards show, close and click to the
// game's registered listener. Main thread only.

#include <string>

namespace Plexa {

class CallbackInfo;
class PlexaKitInterstitialAdListener;

class BaseIntersitialListener {
public:
    PlexaKitInterstitialAdListener* target = nullptr;

    void onInterstitialAdLoad(const std::string& unitId);
    void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);
    void onInterstitialAdShow(const std::string& unitId, const CallbackInfo* info);
    void onInterstitialAdFailedToShow(const std::string& unitId, const std::string& code, const std::string& message);
    void onInterstitialAdClose(const std::string& unitId, const CallbackInfo* info);
    void onInterstitialAdClick(const std::string& unitId, const CallbackInfo* info);
};

}  // namespace Plexa
