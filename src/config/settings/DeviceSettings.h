#pragma once
// The player's device settings in "SettingData.json", handed to the engine's
// device service: a language that replaces the device's, the desktop's
// network switch and the ad-tracking switch (off: no advertising id). A
// first run writes the keys with their defaults, so the file shows the
// player what can be set.

namespace Vantor {

struct DeviceSettings {
    // An English language name ("Finnish"); empty or missing: the device's own.
    static constexpr const char* LanguageKey = "deviceLanguageKey";
    // "True" or "False"; missing: on.
    static constexpr const char* NetworkKey = "networkReachableKey";
    // "True" or "False"; missing: on.
    static constexpr const char* AdTrackingKey = "adTrackingKey";

    // Reads the keys (storing and saving the defaults of missing ones) and
    // applies them to Engine::Device. The app calls it once the data folder
    // is known and before the language table is read. A switch whose value
    // is not a boolean is logged and stays on.
    static void Apply();
};

}  // namespace Vantor
