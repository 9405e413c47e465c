/*
 * Keeps an interstitial loaded: Init starts the first load, a failure schedules another after a
 * growing wait, and closing an ad loads the next. Every result also goes through `listener`, which
 * logs and forwards it. Until Init receives a placement, loading and showing do nothing.
 */
#include "kits/plexa/MaxInterController.h"

#include "ads/CallbackInfo.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "kits/plexa/LoadRetry.h"
namespace Plexa {

MaxInterController::MaxInterController(Engine::Component& mono) : mono_(&mono) {}

void MaxInterController::Init(const std::string& id) {
    if (id.empty()) return;
    // Both fields must be set before LoadInter, which returns early without `hasInit` and loads
    // whatever `placementId` holds.
    hasInit = true;
    placementId = id;
    LoadInter();
}

void MaxInterController::SetPlexaKitInterstitialAdListener(PlexaKitInterstitialAdListener* target) {
    listener.target = target;
}

void MaxInterController::LoadInter() {
    if (!hasInit) return;
    Engine::Log::Info("[inter]try to load inter " + placementId);
    Engine::AdMediation::Shared().LoadAd(Engine::AdFormat::Interstitial, placementId);
}

bool MaxInterController::HasInterstitial() const {
    // `hasInit` is tested first, so the service is not asked about a placement that was never set.
    return hasInit && Engine::AdMediation::Shared().IsReady(placementId);
}

void MaxInterController::ShowInterstitial() {
    if (hasInit) Engine::AdMediation::Shared().ShowAd(placementId);
}

LoadingStatus MaxInterController::GetLoadingStatus() const {
    return HasInterstitial() ? LoadingStatus::SUCCESS : LoadingStatus::FAILED;
}

void MaxInterController::OnLoaded(const Engine::AdInfo& info) {
    listener.onInterstitialAdLoad(info.unitId);
    // Ends the run of failures, so the next one waits 2 seconds again.
    retryAttempt = 0;
}

void MaxInterController::OnLoadFailed(const std::string& unitId, int code) {
    listener.onInterstitialAdLoadFail(unitId, std::to_string(code), "");
    // Counted before scheduling, so the first failure after a load passes 1 and waits 2 seconds,
    // and the third passes 3 and waits 8.
    ++retryAttempt;
    LoadRetry::Schedule(mono_, retryAttempt, [this] { LoadInter(); });
}

void MaxInterController::OnDisplayed(const Engine::AdInfo& info) {
    // Lives only until this method returns; a listener that needs the data later has to copy it
    // instead of keeping the pointer.
    const CallbackInfo callbackInfo(info);
    listener.onInterstitialAdShow(info.unitId, &callbackInfo);
}

void MaxInterController::OnDisplayFailed(const Engine::AdInfo& info, int code) {
    listener.onInterstitialAdFailedToShow(info.unitId, std::to_string(code), "");
}

void MaxInterController::OnClicked(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onInterstitialAdClick(info.unitId, &callbackInfo);
}

void MaxInterController::OnHidden(const Engine::AdInfo& info) {
    const CallbackInfo callbackInfo(info);
    listener.onInterstitialAdClose(info.unitId, &callbackInfo);
    // The shown ad is used up, so the next is requested right after the game has heard of the
    // close.
    LoadInter();
}

}  // namespace Plexa
