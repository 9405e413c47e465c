#include "kits/plexa/MaxRewardController.h"

#include <algorithm>

#include "ads/CallbackInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"

namespace Plexa {

MaxRewardController::MaxRewardController(Engine::Component& mono) : mono_(&mono) {}

double MaxRewardController::RetryDelay(int attempt) { return static_cast<double>(1 << std::clamp(attempt, 0, 6)); }

void MaxRewardController::Init(const std::string& id) {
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
    return HasReward() ? LoadingStatus::SUCCESS : LoadingStatus::FAILED;
}

void MaxRewardController::ShowReward(const std::string&) {
    if (hasInit) Engine::AdMediation::Shared().ShowAd(placementId);
}

void MaxRewardController::Load() {
    Engine::Log::Info("[reward]try to load reward " + placementId);
    Engine::AdMediation::Shared().LoadAd(Engine::AdFormat::Rewarded, placementId);
}

Engine::Routine MaxRewardController::LoadAfter(double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    Load();
}

void MaxRewardController::OnLoaded(const Engine::AdInfo& info) {
    listener.onRewardedVideoAdLoaded(info.unitId);
    retryAttempt = 0;
}

void MaxRewardController::OnLoadFailed(const std::string& unitId, int code) {
    listener.onRewardedVideoAdLoadFail(unitId, std::to_string(code), "");
    ++retryAttempt;
    if (Engine::Component* host = mono_.Get()) {
        Engine::Application::Current().Routines().Start(*host, LoadAfter(RetryDelay(retryAttempt)));
    }
}

void MaxRewardController::OnDisplayFailed(const Engine::AdInfo& info, int code) {
    listener.onRewardedVideoAdPlayFail(info.unitId, std::to_string(code), "");
    Load();
}

void MaxRewardController::OnDisplayed(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onRewardedVideoAdPlayStart(info.unitId, &callbackInfo);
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
