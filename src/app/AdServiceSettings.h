#pragma once
// The ad and attribution stand-ins' settings for a run, and where the
// analytics upload goes. Window play reads the ad keys from the settings
// file "ServiceSettings.json" in the data folder:
//   {"ads": {"fill": 1, "latency": 1, "video": 5}}
// (every key optional); --ads or --no-ads replace what the file says. An
// unknown key, a value that is not a number or one out of range is an
// option error, like a file that is not a JSON object.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/services/AdSettings.h"

namespace App {

struct AdServiceSettings {
    static constexpr const char* kFileName = "ServiceSettings.json";

    // Applies the file's "ads" member onto `settings`; the reason when it
    // cannot; nullopt when it applied or there is no file or member.
    static std::optional<std::string> ReadFile(Engine::AdSettings& settings);
    // Sets up the services for this run from the options and the file: the
    // mediation stand-in (settings, seed), the attribution stand-in and the
    // analytics endpoints (the track endpoint of --server URL). Call once the
    // data folder is known; the reason when the settings are bad.
    static std::optional<std::string> Apply(const Options& options);
};

}  // namespace App
