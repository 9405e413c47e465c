#pragma once
// The desktop front end's options. Parsing never exits: errors come back as
// text so main can print them and leave with code 2.

#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdSettings.h"
#include "engine/services/Attribution.h"

namespace App {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<long long> seed;
    std::string dataDir;
    bool keepLog = false;
    std::string scriptFile;
    std::string screenshot;
    std::string stateOut;
    bool autoplay = false;   // the bot that casts when the claw points at an ore
    bool debug = false;      // shows the HUD's debug buttons
    bool noServer = false;   // no embedded reward server
    std::string serverUrl;   // an external reward server instead of the embedded one
    // The ad mediation stand-in (--ads on the defaults, or --no-ads); nullopt:
    // as the settings file says.
    std::optional<Engine::AdSettings> ads;
    // A non-organic install (--attribution); nullopt: organic.
    std::optional<Engine::AttributionSettings> attribution;
    // Headless: where the device clock starts, in microseconds since the Unix
    // epoch (UTC); default the real time at start.
    std::optional<long long> nowMicros;
    bool help = false;
    // Prints when the first frame of each scene is drawn, counted from the
    // process start (headless runs then draw offscreen until the game scene's).
    bool reportStartup = false;
    // Not an option: set when a windowed run found no display and plays
    // headless with the bot instead, printing its progress.
    bool showProgress = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
