/*
 * Keeps the game's wish to see the banner in `canShow` and applies it to the service, at once when
 * set up and again on each load. Load results also go to the kit's listener for logging.
 */
#include "kits/plexa/MaxBannerController.h"

#include "engine/services/AdMediation.h"

namespace Plexa {

void MaxBannerController::Init(const std::string& id) {
    // With no placement `hasInit` stays false, so show, hide and remove only update the wish and
    // never reach the service.
    if (id.empty()) return;
    placementId = id;
    hasInit = true;
    Engine::AdMediation& service = Engine::AdMediation::Shared();
    service.CreateBanner(placementId, Engine::BannerPosition::BottomCenter);
    service.SetBannerBackground(placementId, Engine::Color::White());
}

void MaxBannerController::SetPlexaKitBannerAdListener(PlexaKitBannerAdListener* target) { listener.target = target; }

void MaxBannerController::ShowOrReShowBanner(BannerPos pos) {
    lastPos = pos;
    canShow = true;
    if (hasInit) Engine::AdMediation::Shared().ShowBanner(placementId);
}

void MaxBannerController::HideBanner() {
    canShow = false;
    if (hasInit) Engine::AdMediation::Shared().HideBanner(placementId);
}

void MaxBannerController::RemoveBanner() {
    canShow = false;
    if (hasInit) Engine::AdMediation::Shared().DestroyBanner(placementId);
}

void MaxBannerController::OnLoaded(const Engine::AdInfo& info) {
    listener.onAdLoad(info.unitId);
    // Fulfils a show requested before Init or before the load. After HideBanner or RemoveBanner
    // the flag is false, so a late load does not bring the banner up.
    if (canShow) Engine::AdMediation::Shared().ShowBanner(placementId);
}

void MaxBannerController::OnLoadFailed(const std::string& unitId, int code) {
    listener.onAdLoadFail(unitId, std::to_string(code), "");
}

}  // namespace Plexa
