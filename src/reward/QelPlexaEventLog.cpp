/*
 * Copies the parameters one by one into the ads kit's own type and logs them under the same event
 * name.
 */
#include "reward/QelPlexaEventLog.h"

#include "kits/plexa/PlexaKit.h"

namespace Brisa {

void QelPlexaEventLog::LogEvent(const std::string& eventName, const Qel::QelEventParams& params) {
    Plexa::PlexaKitParams forAds;
    for (const auto& [key, value] : params) forAds[key] = value;
    Plexa::PlexaKit::Log(eventName, forAds);
}

}  // namespace Brisa
