/*
 * Logs a kit event for each banner notice and then, for impressions and clicks, hands the same
 * arguments to `target`. Logging comes first and does not depend on `target`, so the event goes
 * out even with no game listener set. Load results end at the log.
 */
#include "kits/plexa/BaseBannerListener.h"

#include "ads/PlexaKitEvent.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitListeners.h"

namespace Plexa {

void BaseBannerListener::onAdLoad(const std::string& unitId) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoad(PlexaKitAdType::banner, unitId));
}

void BaseBannerListener::onAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message) {
    PlexaKit::Log(PlexaKitEvent::BuildAdLoadFail(PlexaKitAdType::banner, unitId, code, message));
}

void BaseBannerListener::onAdImpress(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdShow(PlexaKitAdType::banner, unitId, info));
    if (target) target->onAdImpress(unitId, info);
}

void BaseBannerListener::onAdClick(const std::string& unitId, const CallbackInfo* info) {
    PlexaKit::Log(PlexaKitEvent::BuildAdClick(PlexaKitAdType::banner, unitId, info));
    if (target) target->onAdClick(unitId, info);
}

}  // namespace Plexa
