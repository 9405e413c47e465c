/*
 * Keeps one placement going round a cycle of load, show and reload. Init records the placement and
 * starts the first load; from then on the notices drive the cycle, OnLoadFailed through a delayed
 * retry, OnDisplayFailed and OnHidden directly. isReward carries the grant from OnReceivedReward
 * to OnHidden, and hasInit gates showing.
 */
#include "kits/plexa/MaxRewardController.h"

#include "ads/CallbackInfo.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "kits/plexa/LoadRetry.h"

namespace Plexa {

MaxRewardController::MaxRewardController(Engine::Component& mono) : mono_(&mono) {}

void MaxRewardController::Init(const std::string& id) {
    // An id of "abc" stops here and leaves hasInit as it was; "abcd" goes on to load.
    if (id.size() <= 3) return;
    hasInit = true;
    placementId = id;
    Load();
}

void MaxRewardController::SetPlexaKitRewardedVideoListener(PlexaKitRewardedVideoListener* target) {
    listener.target = target;
}

bool MaxRewardController::HasReward() const { return hasInit && Engine::AdMediation::Shared().IsReady(placementId); }

LoadingStatus MaxRewardController::GetLoadingStatus() const {
    // FAILED also covers an ad that is still loading, since readiness is the one thing tested.
    return HasReward() ? LoadingStatus::SUCCESS : LoadingStatus::FAILED;
}

void MaxRewardController::ShowReward(const std::string&) {
    if (hasInit) Engine::AdMediation::Shared().ShowAd(placementId);
}

void MaxRewardController::Load() {
    Engine::Log::Info("[reward]try to load reward " + placementId);
    Engine::AdMediation::Shared().LoadAd(Engine::AdFormat::Rewarded, placementId);
}

void MaxRewardController::OnLoaded(const Engine::AdInfo& info) {
    listener.onRewardedVideoAdLoaded(info.unitId);
    retryAttempt = 0;
}

void MaxRewardController::OnLoadFailed(const std::string& unitId, int code) {
    listener.onRewardedVideoAdLoadFail(unitId, std::to_string(code), "");
    // Counted before scheduling, so the first failure in a row asks for the wait of attempt 1;
    // OnLoaded sets the count back to 0.
    ++retryAttempt;
    LoadRetry::Schedule(mono_, retryAttempt, [this] { Load(); });
}

void MaxRewardController::OnDisplayFailed(const Engine::AdInfo& info, int code) {
    listener.onRewardedVideoAdPlayFail(info.unitId, std::to_string(code), "");
    Load();
}

void MaxRewardController::OnDisplayed(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onRewardedVideoAdPlayStart(info.unitId, &callbackInfo);
    // Clears the previous ad's grant, which OnHidden leaves set.
    isReward = false;
}

void MaxRewardController::OnClicked(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onRewardedVideoAdPlayClicked(info.unitId, &callbackInfo);
}

void MaxRewardController::OnReceivedReward(const Engine::AdInfo&) { isReward = true; }

void MaxRewardController::OnHidden(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onRewardedVideoAdPlayClosed(info.unitId, isReward, &callbackInfo);
    Load();
}

}  // namespace Plexa
