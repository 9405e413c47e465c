#pragma once
// The names of the ads kit's analytics events and the builders of its four
// ad events (load, load failure, show, click).

#include <string>

#include "ads/PlexaKitLogItem.h"

namespace Plexa {

class CallbackInfo;

enum class PlexaKitAdType { reward = 0, interstitial = 1, banner = 2 };
// The value's name: "reward", "interstitial" or "banner".
const char* PlexaKitAdTypeName(PlexaKitAdType type);

struct PlexaKitEvent {
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* ATTR_ON = "attr_on";
    static constexpr const char* HEARTBEAT = "heartbeat";
    static constexpr const char* AD_LOAD = "ad_load";
    static constexpr const char* AD_LOAD_FAIL = "ad_load_fail";
    static constexpr const char* AD_SHOW = "ad_show";
    static constexpr const char* AD_SHOW_FAIL = "ad_show_fail";
    static constexpr const char* AD_CLICK = "ad_click";
    static constexpr const char* AD_TYPE_REWARD = "reward";
    static constexpr const char* AD_TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* AD_TYPE_BANNER = "banner";

    // "ad_load" with "mediationType", "unitId", "adtype".
    static PlexaKitLogItem BuildAdLoad(PlexaKitAdType adtype, const std::string& unitId);
    // "ad_load_fail" with "mediationType", "unitId", "adtype", "code", "message".
    static PlexaKitLogItem BuildAdLoadFail(PlexaKitAdType adtype, const std::string& unitId, const std::string& code,
                                           const std::string& message);
    // "ad_show": the callback parameters, then "mediationType", "unitId", "adtype".
    static PlexaKitLogItem BuildAdShow(PlexaKitAdType adtype, const std::string& unitId, const CallbackInfo* info);
    // "ad_click", built like "ad_show".
    static PlexaKitLogItem BuildAdClick(PlexaKitAdType adtype, const std::string& unitId, const CallbackInfo* info);

    // The ad information as parameters: its addition map, then
    // "network_firm_id", "adsource_id" and "network_placement_id"; empty
    // without information.
    static PlexaKitParams CallbackParams(const CallbackInfo* info);
};

}  // namespace Plexa
