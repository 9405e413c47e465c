/*
 * Reports rewarded video notices as kit events and forwards what concerns playback to `target`,
 * skipping the forward when it is null. Load results go to the log alone, play failures and closes
 * go to the game alone, and starts and clicks go to both, the log first.
 */
#include "kits/plexa/BaseRewardListener.h"

#include "ads/PlexaKitEvent.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitListeners.h"

namespace Plexa {

void BaseRewardListener::onRewardedVideoAdLoaded(const std::string& unitId) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoad(PlexaKitAdType::reward, unitId));
}

void BaseRewardListener::onRewardedVideoAdLoadFail(const std::string& unitId, const std::string& code,
                                                   const std::string& message) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoadFail(PlexaKitAdType::reward, unitId, code, message));
}

void BaseRewardListener::onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdShow(PlexaKitAdType::reward, unitId, info));
    if (target) target->onRewardedVideoAdPlayStart(unitId, info);
}

// No kit event is built for a failed play; with no `target` the failure is dropped here.
void BaseRewardListener::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                                   const std::string& message) {
    if (target) target->onRewardedVideoAdPlayFail(unitId, code, message);
}

// `isReward` passes through unchanged, so the caller has to settle whether the reward was earned
// before reporting the close.
void BaseRewardListener::onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                                     const CallbackInfo* info) {
    if (target) target->onRewardedVideoAdPlayClosed(unitId, isReward, info);
}

void BaseRewardListener::onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdClick(PlexaKitAdType::reward, unitId, info));
    if (target) target->onRewardedVideoAdPlayClicked(unitId, info);
}

}  // namespace Plexa
