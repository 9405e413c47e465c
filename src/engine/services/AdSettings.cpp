/*
 * Reads ad settings from "key=value" text or from single keys and checks their ranges. Apply
 * splits the text at commas, turns each value into a number and passes it to ApplyKey, which both
 * forms share, so the limits are the same for each. Errors come back as text, and success as
 * nullopt.
 */
#include "engine/services/AdSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Despite the name, fractions are accepted: the whole text must be one number, so "0.5" passes and
// "5s" does not.
std::optional<double> WholeNumber(std::string_view text) {
    const std::string copy(text);
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    // errno catches values out of range such as 1e999; the finite check also refuses "inf" and
    // "nan", which strtod accepts.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Drops trailing zeros for messages: 1.500000 becomes 1.5 and 2.000000 becomes 2.
std::string Shown(double v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

AdSettings AdSettings::NoFill() {
    AdSettings s;
    s.fill = 0;
    return s;
}

std::optional<std::string> AdSettings::ApplyKey(std::string_view key, double value, AdSettings& settings) {
    // Must come first: NaN compares false with everything and would pass the range checks below.
    if (!std::isfinite(value)) return "ads: " + std::string(key) + " needs a number";
    if (key == "fill") {
        if (value < 0 || value > 1) return "ads: fill must be from 0 to 1, not " + Shown(value);
        settings.fill = value;
    } else if (key == "latency") {
        if (value < 0 || value > kMaxSeconds) return "ads: latency must be from 0 to 600 seconds, not " + Shown(value);
        settings.latency = value;
    } else if (key == "video") {
        if (value <= 0 || value > kMaxSeconds) {
            return "ads: video must be above 0 and at most 600 seconds, not " + Shown(value);
        }
        settings.video = value;
    } else {
        return "ads: unknown key '" + std::string(key) + "' (fill, latency, video)";
    }
    return std::nullopt;
}

std::optional<std::string> AdSettings::Apply(std::string_view text, AdSettings& settings) {
    // Works on a copy, so an error in a later item leaves the caller's settings untouched. A
    // repeated key takes its last value.
    AdSettings result = settings;
    if (Trim(text).empty()) return "ads: needs fill=F,latency=S,video=S (any of them)";
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        const size_t equals = item.find('=');
        // An empty item ends here as well, so a trailing comma is refused.
        if (equals == std::string_view::npos) return "ads: '" + std::string(item) + "' is not key=value";
        const std::string_view key = Trim(item.substr(0, equals));
        const std::string_view valueText = Trim(item.substr(equals + 1));
        const std::optional<double> value = WholeNumber(valueText);
        if (!value) {
            // When both key and value are bad, the unknown key is the one reported.
            if (key != "fill" && key != "latency" && key != "video") {
                return "ads: unknown key '" + std::string(key) + "' (fill, latency, video)";
            }
            return "ads: " + std::string(key) + " needs a number, not '" + std::string(valueText) + "'";
        }
        if (auto error = ApplyKey(key, *value, result)) return error;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    settings = result;
    return std::nullopt;
}

}  // namespace Engine
