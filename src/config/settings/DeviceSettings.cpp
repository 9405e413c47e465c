/*
 * Fills in missing device settings, then hands the language and two switches to Engine::Device.
 * Defaults go into the store before the values are read, and one save covers all the keys added.
 */
#include "config/settings/DeviceSettings.h"

#include <exception>
#include <optional>
#include <string>

#include "config/settings/SettingData.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"

namespace Vantor {

void DeviceSettings::Apply() {
    bool missing = false;
    if (!SettingData::ContainsKey(LanguageKey)) {
        SettingData::Set(LanguageKey, std::string());
        missing = true;
    }
    for (const char* key : {NetworkKey, AdTrackingKey}) {
        if (!SettingData::ContainsKey(key)) {
            SettingData::Set(key, true);
            missing = true;
        }
    }
    if (missing) SettingData::Save();

    std::optional<std::string> language = SettingData::Get(LanguageKey);
    // An empty text becomes nullopt, so the stored default acts as no override rather than as a
    // language with an empty name.
    Engine::Device::SetLanguageOverride(language && !language->empty() ? language : std::nullopt);

    // Each switch catches its own conversion error, so a bad network value does not keep the
    // ad-tracking value from being applied.
    auto readSwitch = [](const char* key, const char* what) {
        try {
            return SettingData::Get<bool>(key);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("DeviceSettings: ") + key + ": " + e.what() + "; " + what + " stays on");
        }
        return true;
    };
    Engine::Device::SetNetworkEnabled(readSwitch(NetworkKey, "the network"));
    Engine::Device::SetAdTrackingEnabled(readSwitch(AdTrackingKey, "ad tracking"));
}

}  // namespace Vantor
