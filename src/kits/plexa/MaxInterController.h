#pragma once
// The kit's interstitial controller over the mediation service: it loads an
// interstitial for its placement (again at once after each close, and after
// a load failure with a back-off of 2, 4, 8, 16, 32, then 64 seconds), shows
// it and reports the service's notices to the kit's interstitial listener.
// Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "kits/plexa/BaseIntersitialListener.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Engine {
struct AdInfo;
}  // namespace Engine

namespace Plexa {

class PlexaKitInterstitialAdListener;

class MaxInterController {
public:
    explicit MaxInterController(Engine::Component& mono);

    bool hasInit = false;
    std::string placementId;
    BaseIntersitialListener listener;
    int retryAttempt = 0;

    // Starts loading when a placement id is given.
    void Init(const std::string& placementId);
    void SetPlexaKitInterstitialAdListener(PlexaKitInterstitialAdListener* target);
    void LoadInter();
    bool HasInterstitial() const;
    void ShowInterstitial();
    LoadingStatus GetLoadingStatus() const;

    void OnLoaded(const Engine::AdInfo& info);
    void OnLoadFailed(const std::string& unitId, int code);
    void OnDisplayed(const Engine::AdInfo& info);
    void OnDisplayFailed(const Engine::AdInfo& info, int code);
    void OnClicked(const Engine::AdInfo& info);
    void OnHidden(const Engine::AdInfo& info);

private:

    Engine::Ref<Engine::Component> mono_;
};

}  // namespace Plexa
