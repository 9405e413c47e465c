#pragma once
// How the ad mediation stand-in behaves: the share of loads that fill, how
// long a load takes and how long a rewarded video runs (game time). Written
// as "fill=F,latency=S,video=S" on the command line and in the settings
// file; every key is optional and keeps its current value when left out.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct AdSettings {
    // Limits a value must keep; outside them the text is refused.
    static constexpr double kMaxSeconds = 600;

    // Probability that a load fills, 0 to 1.
    double fill = 1;
    // Seconds from a load request to its loaded or failed notice, 0 to kMaxSeconds.
    double latency = 1;
    // Seconds a rewarded video runs before its reward, above 0 up to kMaxSeconds.
    double video = 5;
    // Seconds an interstitial runs before it can be closed with "Close".
    double interstitialVideo = 3;

    // Settings under which nothing ever fills (--no-ads).
    static AdSettings NoFill();

    // Applies "key=value,key=value" onto `settings`. Returns the reason when
    // the text has an unknown key, a value that is not a number or one out of
    // range (settings is then left as it was); nullopt when it applied.
    static std::optional<std::string> Apply(std::string_view text, AdSettings& settings);
    // Applies one key and its value (the settings file's form).
    static std::optional<std::string> ApplyKey(std::string_view key, double value, AdSettings& settings);
};

}  // namespace Engine
