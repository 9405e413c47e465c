/*
 * Plays the part of an install-attribution service. Start puts a component on the caller's object,
 * and that component's Update calls the data or failure callback once the delay has passed. Which
 * one, and with what data, follows from the settings held by the shared Attribution. The device id
 * comes separately, through a maker and a check handed to Device.
 */
#include "engine/services/Attribution.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/services/Device.h"

namespace Engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool IsValidId(std::string_view id) {
    // 13 digits, a dash at index 13 and 19 digits make 33 characters.
    if (id.size() != 33 || id[13] != '-') return false;
    for (size_t i = 0; i < id.size(); ++i) {
        if (i != 13 && (id[i] < '0' || id[i] > '9')) return false;
    }
    return true;
}

std::string NewId() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // The remainder has at most 13 digits, so the padding count below cannot go negative; a
    // shorter number gets leading zeros. The result has to pass IsValidId.
    std::string id = std::to_string(ms % 10'000'000'000'000LL);
    id.insert(0, 13 - id.size(), '0');
    id.push_back('-');
    std::random_device device;
    for (int i = 0; i < 19; ++i) id.push_back(static_cast<char>('0' + device() % 10));
    return id;
}

// Delivers the conversion data once its time has come, like the callback
// object a real service sends its messages to.
class AttributionCallbacks : public Component {
public:
    Attribution::DataCallback onData;
    Attribution::FailCallback onFail;
    double dueAt = 0;
    bool delivered = false;

protected:
    void Update() override {
        if (delivered || Application::Current().GetTime().Now() + 1e-9 < dueAt) return;
        // Set before the callback runs, so a Start made from inside it sees this component as used
        // and adds a new one.
        delivered = true;
        // Settings are read at delivery, so a Configure between Start and now still counts.
        const Attribution& service = Attribution::Shared();
        if (service.Settings().failConversion) {
            if (onFail) onFail("conversion data request failed");
        } else if (onData) {
            onData(service.MakeConversionData());
        }
    }
};

}  // namespace

std::optional<std::string> AttributionSettings::Parse(std::string_view text, AttributionSettings& settings) {
    std::vector<std::string> parts;
    while (true) {
        const size_t comma = text.find(',');
        parts.emplace_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() > 3) return "attribution: at most SOURCE,CAMPAIGN,SITE";
    // parts[0] exists even for empty text, as the loop adds a part before it can stop. Both checks
    // come before the first write, so a refused text changes nothing.
    if (parts[0].empty()) return "attribution: needs a media SOURCE";
    settings.mediaSource = parts[0];
    // Parts left out clear the old values: "A" empties campaign and site, while "A,,S" sets the
    // site with no campaign.
    settings.campaign = parts.size() > 1 ? parts[1] : std::string();
    settings.siteId = parts.size() > 2 ? parts[2] : std::string();
    return std::nullopt;
}

Attribution& Attribution::Shared() {
    static Attribution service;
    return service;
}

void Attribution::Configure(AttributionSettings settings) { settings_ = std::move(settings); }

std::string Attribution::DeviceId() const {
    return Device::KeptIdentifier(kIdFileName, "attribution id", IsValidId, NewId);
}

Attribution::ConversionData Attribution::MakeConversionData() const {
    if (settings_.mediaSource.empty()) {
        return {{"af_status", "Organic"}, {"af_message", "organic install"}, {"is_first_launch", "true"}};
    }
    ConversionData data{{"af_status", "Non-organic"}, {"media_source", settings_.mediaSource}};
    // Empty parts are left out of the data instead of being sent as empty values.
    if (!settings_.campaign.empty()) data.emplace_back("campaign", settings_.campaign);
    if (!settings_.siteId.empty()) data.emplace_back("af_siteId", settings_.siteId);
    data.emplace_back("is_first_launch", "true");
    return data;
}

void Attribution::Start(Entity& callbackObject, DataCallback onData, FailCallback onFail) {
    AttributionCallbacks* callbacks = callbackObject.GetComponent<AttributionCallbacks>();
    // A component still waiting is reused, so its callbacks are replaced and only one delivery
    // follows. One that has delivered is destroyed and a new one added.
    if (!callbacks || callbacks->delivered) {
        if (callbacks) Component::Destroy(callbacks);
        callbacks = callbackObject.AddComponent<AttributionCallbacks>();
    }
    callbacks->onData = std::move(onData);
    callbacks->onFail = std::move(onFail);
    // Restarts the delay: a Start at 10 s and another at 10.06 s deliver once, at 10.16 s.
    callbacks->dueAt = Application::Current().GetTime().Now() + kDelay;
}

}  // namespace Engine
