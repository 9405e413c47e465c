#pragma once
// The ads kit's settings, read from "PlexaKitConfig.json" in the
// streaming-asset folder: one JSON object whose members map to the fields
// below ("androidAppsflyerkey" -> appsflyerKey, ...). A missing member leaves
// its field empty, 0 or false; a member of the wrong type makes the file
// unusable, like text that is not a JSON object.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Plexa {

struct PlexaKitConfig {
    static constexpr const char* fileName = "PlexaKitConfig.json";

    std::string gameName;
    std::string adjustAppkey;
    std::string appsflyerKey;
    std::string ryKey;
    std::string ryChannel;
    std::string appleid;
    std::string toponAppid;
    std::string toponKey;
    std::string rewardPlacementId;
    std::string interstitialPlacementId;
    std::string bannePlacementId;
    std::int32_t bannerWidth = 0;
    std::int32_t bannerHeight = 0;
    // Upload the analytics to the China region.
    bool chn = false;
    std::string adtag;
    bool debug = false;

    // A hook that may replace the configuration read from the file (nullopt
    // when the file gave none); the kit uses what it returns.
    using Loader = std::function<std::optional<PlexaKitConfig>(std::optional<PlexaKitConfig>)>;
    static Loader configLoader;
    // Told the configuration the kit goes on with (nullopt: none at all).
    static std::function<void(const std::optional<PlexaKitConfig>&)> configCallback;

    // The configuration in `text`; nullopt when it is not a JSON object or a
    // member has the wrong type.
    static std::optional<PlexaKitConfig> Parse(const std::string& text);

    // The text form for log lines: every field but the application keys
    // (adjustAppkey, appsflyerKey, ryKey, toponKey), which are secrets.
    std::string ToString() const;
};

}  // namespace Plexa
