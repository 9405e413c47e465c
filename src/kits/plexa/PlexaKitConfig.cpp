#include "kits/plexa/PlexaKitConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Plexa {

PlexaKitConfig::Loader PlexaKitConfig::configLoader;
std::function<void(const std::optional<PlexaKitConfig>&)> PlexaKitConfig::configCallback;

namespace {

bool ReadText(const nlohmann::json& j, const char* member, std::string& field) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* member, bool& field) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
    return true;
}

bool ReadInt(const nlohmann::json& j, const char* member, std::int32_t& field) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (v != static_cast<double>(static_cast<std::int64_t>(v)) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    field = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

std::optional<PlexaKitConfig> PlexaKitConfig::Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlexaKitConfig c;
    const bool ok = ReadText(j, "gameName", c.gameName) && ReadText(j, "androidAdjustAppkey", c.adjustAppkey) &&
                    ReadText(j, "androidAppsflyerkey", c.appsflyerKey) && ReadText(j, "androidRykey", c.ryKey) &&
                    ReadText(j, "androidRychannel", c.ryChannel) && ReadText(j, "androidTopOnAppid", c.toponAppid) &&
                    ReadText(j, "androidTopOnKey", c.toponKey) &&
                    ReadText(j, "androidToponRewardPlacementId", c.rewardPlacementId) &&
                    ReadText(j, "androidToponInterstitialPlacementId", c.interstitialPlacementId) &&
                    ReadText(j, "androidToponBannePlacementId", c.bannePlacementId) &&
                    ReadInt(j, "bannerWidth", c.bannerWidth) && ReadInt(j, "bannerHeight", c.bannerHeight) &&
                    ReadBool(j, "chn", c.chn) && ReadBool(j, "debug", c.debug) && ReadText(j, "adtag", c.adtag);
    if (!ok) return std::nullopt;
    return c;
}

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
