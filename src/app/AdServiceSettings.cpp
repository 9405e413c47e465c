/*
 * Decides the ad settings of a run and hands them, with the seed and the attribution settings, to
 * the shared services. Settings from the command line win outright: the file is then not read at
 * all, so an error in it does not stop the run. Bad file settings are returned as text before any
 * service is configured.
 */
#include "app/AdServiceSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/services/AdMediation.h"
#include "engine/services/Attribution.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "kits/plexa/PlexaKitAnalytics.h"

namespace App {

std::optional<std::string> AdServiceSettings::ReadFile(Engine::AdSettings& settings) {
    const std::filesystem::path file = std::filesystem::path(Engine::DataFolder::Path()) / kFileName;
    const std::optional<std::string> text = Engine::Files::ReadText(file);
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return file.string() + ": not a JSON object";
    auto ads = j.find("ads");
    if (ads == j.end()) return std::nullopt;
    if (!ads->is_object()) return file.string() + ": \"ads\" must be an object of fill, latency and video";
    // Keys are applied to a copy, so an error at a later key leaves the caller's settings as they
    // were.
    Engine::AdSettings result = settings;
    for (const auto& [key, value] : ads->items()) {
        if (!value.is_number()) {
            // A wrong name is reported before a wrong type: {"fil": "x"} gives the unknown key
            // message, not the one about a number.
            if (key != "fill" && key != "latency" && key != "video") {
                return file.string() + ": ads: unknown key '" + key + "' (fill, latency, video)";
            }
            return file.string() + ": ads: " + key + " needs a number";
        }
        if (auto error = Engine::AdSettings::ApplyKey(key, value.get<double>(), result)) {
            return file.string() + ": " + *error;
        }
    }
    settings = result;
    return std::nullopt;
}

std::optional<std::string> AdServiceSettings::Apply(const Options& options) {
    Engine::AdSettings ads;
    if (options.ads) {
        ads = *options.ads;
    } else if (auto error = ReadFile(ads)) {
        return error;
    }
    Engine::AdMediation& mediation = Engine::AdMediation::Shared();
    mediation.Configure(ads);
    // The cast wraps a negative seed to a large unsigned one, so -1 becomes 2^64 - 1.
    mediation.Seed(options.seed ? static_cast<std::uint64_t>(*options.seed) : std::random_device{}());
    Engine::Attribution::Shared().Configure(options.attribution.value_or(Engine::AttributionSettings{}));

    return std::nullopt;
}

}  // namespace App
