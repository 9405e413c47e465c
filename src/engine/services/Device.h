#pragma once
// What the game may ask about the device it runs on. On a desktop these come
// from the POSIX locale, uname, the host name and a file in the data folder.
// Safe from any thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
const char* NetworkReachabilityName(NetworkReachability reachability);

class Device {
public:
    // The application's package identifier, the one place it is written.
    static constexpr std::string_view PackageId = "com.clawminer.game";
    // The file in the data folder that keeps the unique identifier.
    static constexpr const char* UniqueIdFileName = "deviceUniqueId";
    // The file in the data folder that keeps the advertising id.
    static constexpr const char* AdvertisingIdFileName = "advertisingId";

    // The device language by its English name ("English", "Finnish",
    // "Portuguese", "ChineseSimplified", ...; "Unknown" when not known): the
    // override when one is set, else the POSIX locale (LC_ALL, then
    // LC_MESSAGES, then LANG; "C", "POSIX" or none read as English).
    static std::string Language();
    // Replaces the device language for this process (tests, the player's
    // choice); nullopt goes back to the locale.
    static void SetLanguageOverride(std::optional<std::string> language);
    // The English name for one locale value ("pt_BR.UTF-8" -> "Portuguese");
    // English for an empty value, "C" and "POSIX"; "Unknown" for codes we do
    // not know.
    static std::string LanguageFromLocale(std::string_view locale);

    // 32 lower-case hex digits (128 random bits), made once and kept in the
    // data folder, so it stays the same across runs. A missing or damaged
    // file gets a new identifier (logged when damaged).
    static std::string UniqueIdentifier();
    // The hardware model (the firmware's product name, else the machine type).
    static std::string Model();
    // The device's name (the host name).
    static std::string Name();
    // The operating system with its version ("Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();

    // The app's version as the build gives it ("0.1.0").
    static std::string AppVersion();
    // The advertising id: a random UUID (lower case) made once and kept in
    // the data folder; empty while ad tracking is switched off.
    static std::string AdvertisingId();
    // The player's ad-tracking switch (a setting); on by default.
    static void SetAdTrackingEnabled(bool enabled);
    // The platform's secure "android_id" setting; there is none on a desktop.
    static std::optional<std::string> AndroidId();

    // An identifier made once by `make` and kept in the data folder's file
    // `fileName` (cached per data folder); a file whose text `valid` refuses
    // is logged as a damaged `what` file and gets a new id.
    static std::string KeptIdentifier(const std::string& fileName, const std::string& what,
                                      const std::function<bool(std::string_view)>& valid,
                                      const std::function<std::string()>& make);

    // A cheap check: a desktop counts as reachable via the local network
    // unless the network is switched off with SetNetworkEnabled(false).
    static NetworkReachability Reachability();
    // The desktop's network switch (a setting; tests use it for offline runs).
    static void SetNetworkEnabled(bool enabled);
};

}  // namespace Engine
