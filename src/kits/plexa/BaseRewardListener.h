#pragma once
// The kit's own listener of rewarded videos: it reports the ad events (load,
// load failure, show, click) and forwards what the game hears about to the
// game's registered listener. Main thread only.

#include <string>

namespace Plexa {

class CallbackInfo;
class PlexaKitRewardedVideoListener;

class BaseRewardListener {
public:
    // The game's listener; nullptr: none.
    PlexaKitRewardedVideoListener* target = nullptr;

    void onRewardedVideoAdLoaded(const std::string& unitId);
    void onRewardedVideoAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);
    void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo* info);
    void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string& message);
    void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward, const CallbackInfo* info);
    void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo* info);
};

}  // namespace Plexa
