/*
 * Turns a JSON object into a flat table of texts and answers lookups from it. Lookups go through
 * dic(), which reads the bundle file the first time; Load can fill the same table from a given
 * text, and Reload forces a fresh read. GlobalConfig sits on top and takes its two values from the
 * table once.
 */
#include "config/global/GlobalData.h"

#include <nlohmann/json.hpp>

#include "config/tables/ConfigReader.h"
#include "engine/core/Log.h"
#include "framework/VantorFrameworkException.h"

namespace Vantor {

namespace {

// The text form of a JSON member, or none for a member that is no text.
std::optional<std::string> MemberText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // dump() writes the number as JSON text, so 12 becomes "12" and 2.50 becomes "2.5".
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

bool g_loaded = false;

}  // namespace

std::map<std::string, std::string>& GlobalData::dic() {
    static std::map<std::string, std::string> table;
    if (!g_loaded) {
        // Set before Load, because Load calls dic() again; with the flag still false that call
        // would read the file anew and recurse without end.
        g_loaded = true;
        table.clear();
        Load(ConfigReader::Instance().ReadByAssetBundles(kBundle, kPath));
    }
    return table;
}

void GlobalData::Reload() {
    g_loaded = false;
    (void)dic();
}

void GlobalData::Load(std::string_view json) {
    // Set first, so the dic() call below returns the map without reading the file.
    g_loaded = true;
    auto& table = dic();
    table.clear();
    if (json.empty()) return;
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(json);
        if (!parsed.is_object()) throw std::invalid_argument("the global data is not a JSON object");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(e.what()) + "\n  (stack trace not available)");
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        std::optional<std::string> text = MemberText(value);
        if (!text) {
            Engine::Log::Error("global data \"" + key + "\" left out: its value is not a text");
            continue;
        }
        table[key] = std::move(*text);
    }
}

void GlobalData::CheckKey(const std::string& key) {
    if (key.empty()) throw VantorFrameworkException();
}

bool GlobalData::ContainsKey(const std::string& key) {
    CheckKey(key);
    return dic().contains(key);
}

std::optional<std::string> GlobalData::Get(const std::string& key) {
    CheckKey(key);
    const auto& table = dic();
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

const GlobalConfig::Values& GlobalConfig::values() {
    // Filled once, so a later Reload or Load changes what Get returns but not these values.
    static const Values v = [] {
        Values r;
        r.gameVersion = GlobalData::Get("GameVersion").value_or("");
        // A text that does not convert throws; caught here, it leaves bulletSpeed at 0 and keeps
        // the version already read.
        try {
            r.bulletSpeed = GlobalData::Get<float>("BulletSpeed");
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("global data \"BulletSpeed\": ") + e.what());
        }
        return r;
    }();
    return v;
}

const std::string& GlobalConfig::GameVersion() { return values().gameVersion; }

float GlobalConfig::BulletSpeed() { return values().bulletSpeed; }

}  // namespace Vantor
