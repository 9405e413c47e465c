#pragma once
// The install-attribution service of a handheld platform, as our own
// stand-in. Once started it delivers its conversion data once, 0.1 s of game
// time later, through a component it puts on the caller's callback object:
// an organic install by default, or a non-organic one from the settings
// (--attribution SOURCE[,CAMPAIGN[,SITE]]). Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Entity;

struct AttributionSettings {
    // Empty: an organic install.
    std::string mediaSource;
    std::string campaign;
    std::string siteId;
    // The conversion data request fails instead (tests of the failure path).
    bool failConversion = false;

    // Reads "SOURCE[,CAMPAIGN[,SITE]]". Returns the reason when the text is
    // empty, has an empty SOURCE or more than three parts.
    static std::optional<std::string> Parse(std::string_view text, AttributionSettings& settings);
};

class Attribution {
public:
    using ConversionData = std::vector<std::pair<std::string, std::string>>;
    using DataCallback = std::function<void(const ConversionData&)>;
    using FailCallback = std::function<void(const std::string&)>;

    static constexpr const char* kName = "ClawTrack";
    static constexpr const char* kVersion = "6.3.2";
    // Game seconds from Start to the delivery.
    static constexpr double kDelay = 0.1;
    // The file in the data folder that keeps the service's device id.
    static constexpr const char* kIdFileName = "attributionId";

    static Attribution& Shared();

    void Configure(AttributionSettings settings);
    const AttributionSettings& Settings() const { return settings_; }

    // The service's own id of this device ("<13 digits>-<19 digits>"), made
    // once and kept in the data folder.
    std::string DeviceId() const;

    void SetDevKey(std::string key) { devKey_ = std::move(key); }
    // Whether the platform's Android id may be collected (nothing to collect
    // on a desktop).
    void CollectAndroidId(bool allowed) { collectAndroidId_ = allowed; }
    bool CollectsAndroidId() const { return collectAndroidId_; }

    // Starts the service: the data (or the failure) reaches the callbacks on
    // `callbackObject`, once, kDelay seconds from now. A second Start on the
    // same object before the delivery replaces the callbacks.
    void Start(Entity& callbackObject, DataCallback onData, FailCallback onFail);

    // The conversion data the settings give.
    ConversionData MakeConversionData() const;

private:
    Attribution() = default;
    AttributionSettings settings_;
    std::string devKey_;
    bool collectAndroidId_ = false;
};

}  // namespace Engine
