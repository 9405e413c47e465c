/*
 * Turns the settings file's text into a PlexaKitConfig, and a configuration into a log line. Parse
 * checks the text, then reads member by member through Read and ReadInt, which tell a missing
 * member from one of the wrong type. The two static hooks are shared by the process and start
 * empty.
 */
#include "kits/plexa/PlexaKitConfig.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>

namespace Plexa {

PlexaKitConfig::Loader PlexaKitConfig::configLoader;
std::function<void(const std::optional<PlexaKitConfig>&)> PlexaKitConfig::configCallback;

namespace {

// Reads one member into `field` when it is there; false when it has the wrong type.
template <class T>
bool Read(const nlohmann::json& j, const char* member, T& field) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return true;
    // No conversion takes place: for a bool field the text "true" and the number 1 are both
    // rejected.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    field = it->get<T>();
    return true;
}

// Accepts a JSON number with a whole value in range: 320 and 320.0 both give 320, while 320.5 and
// 3000000000 are refused and leave the field unchanged.
bool ReadInt(const nlohmann::json& j, const char* member, std::int32_t& field) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    // The range first: converting a double beyond it to an integer is undefined.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max() ||
        v != std::trunc(v)) {
        return false;
    }
    field = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

std::optional<PlexaKitConfig> PlexaKitConfig::Parse(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlexaKitConfig c;
    // The chain stops at the first wrong type; c may then be half filled, so it is not returned.
    const bool ok = Read(j, "gameName", c.gameName) && Read(j, "androidAdjustAppkey", c.adjustAppkey) &&
                    Read(j, "androidAppsflyerkey", c.appsflyerKey) && Read(j, "androidRykey", c.ryKey) &&
                    Read(j, "androidRychannel", c.ryChannel) && Read(j, "androidTopOnAppid", c.toponAppid) &&
                    Read(j, "androidTopOnKey", c.toponKey) &&
                    Read(j, "androidToponRewardPlacementId", c.rewardPlacementId) &&
                    Read(j, "androidToponInterstitialPlacementId", c.interstitialPlacementId) &&
                    Read(j, "androidToponBannePlacementId", c.bannePlacementId) &&
                    ReadInt(j, "bannerWidth", c.bannerWidth) && ReadInt(j, "bannerHeight", c.bannerHeight) &&
                    Read(j, "chn", c.chn) && Read(j, "debug", c.debug) && Read(j, "adtag", c.adtag);
    if (!ok) return std::nullopt;
    return c;
}

// Fields are listed by hand, so a new one stays out of the log until it is added here.
std::string PlexaKitConfig::ToString() const {
    nlohmann::ordered_json j;
    j["gameName"] = gameName;
    j["ryChannel"] = ryChannel;
    j["appleid"] = appleid;
    j["toponAppid"] = toponAppid;
    j["rewardPlacementId"] = rewardPlacementId;
    j["interstitialPlacementId"] = interstitialPlacementId;
    j["bannePlacementId"] = bannePlacementId;
    j["bannerWidth"] = bannerWidth;
    j["bannerHeight"] = bannerHeight;
    j["chn"] = chn;
    j["adtag"] = adtag;
    j["debug"] = debug;
    return j.dump();
}

}  // namespace Plexa
