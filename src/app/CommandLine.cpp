/*
 * Turns the argument list into an Options value or a one-line error text, with no printing and no
 * exit. ParseCommandLine walks the arguments once, left to right, and returns at the first bad
 * one. Options that take a value fetch it through a shared lambda that also moves the loop index
 * on. Conflicts over ads are caught during the walk, while the frames/seconds and server conflicts
 * are checked after it, so they are found in whatever order the options came.
 */
#include "app/CommandLine.h"
#include "app/NumberText.h"
#include "engine/core/DeviceClock.h"

#include <cmath>
#include <cstdlib>

namespace App {
namespace {

// Accepts text only if strtoll consumes it to the end: "12" gives 12, while "12x" stops at the x
// and is refused. On failure out keeps its old value.
bool ParseInteger(const std::string& text, long long& out) {
    // Without this test empty text would pass as 0, since strtoll would stop at once on the
    // terminator.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale value would make a good
    // number look out of range.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

// This text is kept by hand beside the branches of ParseCommandLine, so an option added or changed
// there needs its line here too.
std::string UsageText() {
    return "usage: clawminer [options]\n"
           "  --headless        run without a window (also chosen when there is no display)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time (round(S*60) frames)\n"
           "  --script FILE     run the steps of FILE (headless)\n"
           "  --screenshot FILE write a picture of the last frame\n"
           "  --state-out FILE  write the run's state as JSON at the end\n"
           "  --autoplay        let the bot play (casts when the claw points at an ore)\n"
           "  --debug           show the HUD's debug buttons\n"
           "  --server URL      use the reward server at URL\n"
           "  --no-server       run without a reward server\n"
           "  --ads fill=F,latency=S,video=S\n"
           "                    the ad stand-in: share of loads that fill (0-1, default 1), seconds a\n"
           "                    load takes (default 1), seconds a rewarded video runs (default 5)\n"
           "  --no-ads          no ad ever fills\n"
           "  --attribution SOURCE[,CAMPAIGN[,SITE]]\n"
           "                    report a non-organic install from SOURCE\n"
           "  --now TIME        headless: start the device clock at TIME (ISO 8601, UTC)\n"
           "  --seed N          seed the random draws\n"
           "  --data-dir DIR    keep saves and settings in DIR\n"
           "  --log             keep the platform log on\n"
           "  --report-startup  print when the first frame of each scene is drawn\n"
           "  --help            show this text\n";
}

// Check error before using options: after an early return they hold just what was parsed before
// the bad argument. When a plain value option is repeated, the last one wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    bool noAds = false;
    auto need = [&](size_t& i, const std::string& name, std::string& value) -> bool {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even if it starts with dashes: "--script
        // --headless" names a file called "--headless". Moving i here keeps the loop from reading
        // the value as an option.
        value = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference into args, so it still names the option after need has moved i on to the
        // value.
        const std::string& a = args[i];
        std::string value;
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
        } else if (a == "--debug") {
            r.options.debug = true;
        } else if (a == "--no-server") {
            r.options.noServer = true;
        } else if (a == "--server") {
            if (!need(i, a, value)) return r;
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                r.error = "--server needs an http:// or https:// URL, not '" + value + "'";
                return r;
            }
            r.options.serverUrl = value;
        } else if (a == "--ads") {
            if (!need(i, a, value)) return r;
            if (noAds) {
                r.error = "--ads and --no-ads cannot be used together";
                return r;
            }
            // Works on a copy that starts from any earlier --ads, so repeated options build on
            // each other and a refused value leaves r.options.ads as it was.
            Engine::AdSettings ads = r.options.ads.value_or(Engine::AdSettings{});
            // A returned string means failure here, the reverse of ParseInteger's bool.
            if (std::optional<std::string> error = Engine::AdSettings::Apply(value, ads)) {
                r.error = "--" + *error;
                return r;
            }
            r.options.ads = ads;
        } else if (a == "--no-ads") {
            // --no-ads fills r.options.ads itself, so noAds tells a repeated --no-ads, which is
            // fine, from an earlier --ads, which is a conflict.
            if (r.options.ads && !noAds) {
                r.error = "--ads and --no-ads cannot be used together";
                return r;
            }
            noAds = true;
            r.options.ads = Engine::AdSettings::NoFill();
        } else if (a == "--attribution") {
            if (!need(i, a, value)) return r;
            Engine::AttributionSettings attribution;
            if (std::optional<std::string> error = Engine::AttributionSettings::Parse(value, attribution)) {
                r.error = "--" + *error;
                return r;
            }
            r.options.attribution = attribution;
        } else if (a == "--now") {
            if (!need(i, a, value)) return r;
            std::optional<int64_t> micros = Engine::DeviceClock::ParseIso8601(value);
            if (!micros) {
                r.error = "--now needs an ISO 8601 time such as 2024-05-01T08:00:00Z, not '" + value + "'";
                return r;
            }
            r.options.nowMicros = *micros;
        } else if (a == "--log") {
            r.options.keepLog = true;
        } else if (a == "--report-startup") {
            r.options.reportStartup = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still yields an
            // error.
            r.options.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!need(i, a, value)) return r;
            // Zero is valid and sets a limit of no frames at all, unlike leaving the option out.
            if (!ParseInteger(value, n) || n < 0) {
                r.error = "--frames needs a whole number of frames >= 0, not '" + value + "'";
                return r;
            }
            r.options.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!need(i, a, value)) return r;
            if (!ParseNumber(value, s) || s < 0) {
                r.error = "--seconds needs a number of seconds >= 0, not '" + value + "'";
                return r;
            }
            // Kept as seconds; the run loops turn it into frames, so 0.5 becomes 30.
            r.options.seconds = s;
        } else if (a == "--seed") {
            long long n = 0;
            if (!need(i, a, value)) return r;
            // Negative seeds are accepted, unlike negative frame counts.
            if (!ParseInteger(value, n)) {
                r.error = "--seed needs a whole number, not '" + value + "'";
                return r;
            }
            r.options.seed = n;
        } else if (a == "--script" || a == "--screenshot" || a == "--state-out") {
            if (!need(i, a, value)) return r;
            if (value.empty()) {
                r.error = a + " needs a file";
                return r;
            }
            (a == "--script" ? r.options.scriptFile : a == "--screenshot" ? r.options.screenshot : r.options.stateOut) =
                value;
        } else if (a == "--data-dir") {
            if (!need(i, a, value)) return r;
            if (value.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            r.options.dataDir = value;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Tests whether each was given, not its value, so "--frames 0 --seconds 5" is a conflict too.
    if (r.options.frames && r.options.seconds) r.error = "--frames and --seconds cannot be used together";
    // An accepted --server value is never empty because of its prefix test, so a non-empty
    // serverUrl means the option was given. If both conflicts occur, this message replaces the one
    // above.
    if (r.options.noServer && !r.options.serverUrl.empty()) r.error = "--server and --no-server cannot be used together";
    return r;
}

}  // namespace App
