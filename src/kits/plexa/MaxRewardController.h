#pragma once
// The kit's rewarded-video controller over the mediation service: it keeps
// one rewarded ad loading or loaded for its placement (reloading after every
// close and display failure, and after a load failure with a back-off of
// 2, 4, 8, 16, 32, then 64 seconds), shows it, and turns the service's
// notices into the kit's rewarded-video callbacks. Main thread only; the
// adapter hands it the service's notices there.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "kits/plexa/BaseRewardListener.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Engine {
struct AdInfo;
}  // namespace Engine

namespace Plexa {

class PlexaKitRewardedVideoListener;

class MaxRewardController {
public:
    // `mono` runs the back-off waits (the kit's kept object).
    explicit MaxRewardController(Engine::Component& mono);

    bool hasInit = false;
    std::string placementId;
    BaseRewardListener listener;
    // Consecutive load failures.
    int retryAttempt = 0;
    // The shown ad's reward was granted (between its display and its hide).
    bool isReward = false;

    // Starts loading when `placementId` is longer than 3 characters; a
    // shorter one leaves the controller without ads.
    void Init(const std::string& placementId);
    void SetPlexaKitRewardedVideoListener(PlexaKitRewardedVideoListener* target);
    bool HasReward() const;
    // Shows the loaded ad (the entry stays with the caller; the service does
    // not get it).
    void ShowReward(const std::string& adEntry);
    LoadingStatus GetLoadingStatus() const;

    // The service's notices for this controller's ads.
    void OnLoaded(const Engine::AdInfo& info);
    void OnLoadFailed(const std::string& unitId, int code);
    void OnDisplayFailed(const Engine::AdInfo& info, int code);
    void OnDisplayed(const Engine::AdInfo& info);
    void OnClicked(const Engine::AdInfo& info);
    void OnReceivedReward(const Engine::AdInfo& info);
    void OnHidden(const Engine::AdInfo& info);

private:
    void Load();

    Engine::Ref<Engine::Component> mono_;
};

}  // namespace Plexa
