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
    if (!SettingData::ContainsKey(NetworkKey)) {
        SettingData::Set(NetworkKey, true);
        missing = true;
    }
    if (missing) SettingData::Save();

    std::optional<std::string> language = SettingData::Get(LanguageKey);
    Engine::Device::SetLanguageOverride(language && !language->empty() ? language : std::nullopt);

    bool network = true;
    try {
        network = SettingData::Get<bool>(NetworkKey);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("DeviceSettings: ") + NetworkKey + ": " + e.what() + "; the network stays on");
    }
    Engine::Device::SetNetworkEnabled(network);
}

}  // namespace Vantor
