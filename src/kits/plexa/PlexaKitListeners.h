#pragma once
// What the game implements to hear about its ads. The kit calls these on the
// main thread; `callbackInfo` is nullptr when the service told nothing.

#include <string>

namespace Plexa {

class CallbackInfo;

class PlexaKitRewardedVideoListener {
public:
    virtual ~PlexaKitRewardedVideoListener() = default;
    virtual void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
    virtual void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                           const std::string& message) = 0;
    // `isReward`: the viewer earned the reward.
    virtual void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                             const CallbackInfo* callbackInfo) = 0;
    virtual void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
};

class PlexaKitInterstitialAdListener {
public:
    virtual ~PlexaKitInterstitialAdListener() = default;
    virtual void onInterstitialAdShow(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
    virtual void onInterstitialAdClose(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
    virtual void onInterstitialAdClick(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
};

class PlexaKitBannerAdListener {
public:
    virtual ~PlexaKitBannerAdListener() = default;
    virtual void onAdImpress(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
    virtual void onAdClick(const std::string& unitId, const CallbackInfo* callbackInfo) = 0;
};

}  // namespace Plexa
