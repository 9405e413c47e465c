/*
 * Turns the attribution service's conversion data into an AttributionInfo and hands it to one
 * listener, once. Init either delivers a fixed editor result or starts the service, whose success
 * callback ends in Deliver. Deliver and SetListener both go through CallOnce, so the listener may
 * be registered before or after the data arrives.
 */
#include "kits/plexa/AttributionHelper.h"

#include <nlohmann/json.hpp>

#include "ads/PlexaKitEvent.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitConfig.h"

namespace Plexa {
namespace {

// Exact key match by linear scan; an absent key gives an empty string, so callers cannot tell it
// from an empty value.
std::string Member(const Engine::Attribution::ConversionData& data, const char* key) {
    for (const auto& [k, v] : data) {
        if (k == key) return v;
    }
    return std::string();
}

}  // namespace

AttributionInfo AttributionHelper::FromConversionData(const Engine::Attribution::ConversionData& data) {
    AttributionInfo result;
    // Anything but this exact text, a missing af_status included, counts as organic and leaves
    // campaign and adgroup at their defaults.
    if (Member(data, "af_status") == "Non-organic") {
        result.network = Member(data, "media_source");
        result.campaign = Member(data, "campaign");
        result.adgroup = Member(data, "af_siteId");
    } else {
        result.network = "Organic";
    }
    return result;
}

void AttributionHelper::Init(const PlexaKitConfig& config, Engine::Entity& kitObject, EditorChannel channel) {
    // Delivers within this call and never starts the service; a listener already set is called
    // before Init returns.
    if (channel == EditorChannel::Editor) {
        AttributionInfo editor;
        editor.network = "editor";
        Deliver(editor);
        return;
    }
    // Without a key the service is not started, so no callback will fill info.
    if (config.appsflyerKey.empty()) {
        Engine::Log::Error("find error! no appsflyer key has set");
        return;
    }
    Engine::Entity* callbacks = kitObject.FindChild("InternalObject");
    if (callbacks) {
        Engine::Log::Info("find InternalObject auto");
    } else {
        callbacks = Engine::Entity::Create("InternalObject", &kitObject);
        Engine::Log::Info("add InternalObject auto");
    }
    Engine::Attribution& service = Engine::Attribution::Shared();
    service.SetDevKey(config.appsflyerKey);
    service.CollectAndroidId(true);
    // Both callbacks capture this, so the helper has to outlive the service's use of them.
    service.Start(
        *callbacks, [this](const Engine::Attribution::ConversionData& data) { OnConversionData(data); },
        [this](const std::string& error) { OnConversionDataFail(error); });
}

void AttributionHelper::SetListener(Listener listener) {
    attributionInfoDelegate = std::move(listener);
    CallOnce();
}

void AttributionHelper::OnConversionData(const Engine::Attribution::ConversionData& data) {
    // The ordered type keeps the log in the order the data is walked.
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) text[key] = value;
    // The data is the service's: a byte that is not UTF-8 must not stop the delivery.
    Engine::Log::Info("callback " + text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The service tells once; a second delivery changes nothing.
    if (info) return;
    Deliver(FromConversionData(data));
}

// Leaves info empty, so a later success can still be delivered.
void AttributionHelper::OnConversionDataFail(const std::string&) { Engine::Log::Info("callback onConversionDataFail"); }

void AttributionHelper::Deliver(AttributionInfo attribution) {
    // Stored first because CallOnce reads it; the event below is logged even when no listener is
    // set.
    info = std::move(attribution);
    CallOnce();
    PlexaKit::Log(PlexaKitEvent::ATTR_ON, {{"attr_name", Engine::Attribution::kName},
                                            {"attr_version", Engine::Attribution::kVersion},
                                            {"attr_id", Engine::Attribution::Shared().DeviceId()},
                                            {"network", info->network},
                                            {"campaign", info->campaign},
                                            {"adgroup", info->adgroup},
                                            {"createive", info->createive}});
}

void AttributionHelper::CallOnce() {
    if (hasCall || !info || !attributionInfoDelegate) return;
    // Set before the call: a listener that calls SetListener comes back into CallOnce and must
    // stop at the check above.
    hasCall = true;
    // A copy: the listener may register another one.
    Listener listener = attributionInfoDelegate;
    listener(*info);
}

}  // namespace Plexa
