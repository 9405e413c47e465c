#pragma once
// The player's device settings in "SettingData.json", handed to the engine's
// device service: a language that replaces the device's, and the desktop's
// network switch. A first run writes both keys with their defaults, so the
// file shows the player what can be set.

namespace Vantor {

struct DeviceSettings {
    // An English language name ("Finnish"); empty or missing: the device's own.
    static constexpr const char* LanguageKey = "deviceLanguageKey";
    // "True" or "False"; missing: on.
    static constexpr const char* NetworkKey = "networkReachableKey";

    // Reads both keys (storing and saving the defaults of missing ones) and
    // applies them to Engine::Device. The app calls it once the data folder
    // is known and before the language table is read. A network value that
    // is not a boolean is logged and leaves the network on.
    static void Apply();
};

}  // namespace Vantor
