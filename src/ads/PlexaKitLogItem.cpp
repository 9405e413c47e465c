#include "ads/PlexaKitLogItem.h"

#include <mutex>

#include "engine/core/DeviceClock.h"

namespace Plexa {
namespace {

// A local static is built on first use, so a record made during static initialisation already
// finds the mutex ready.
std::mutex& IndexMutex() {
    static std::mutex m;
    return m;
}
std::int32_t g_logIndex = 0;

std::int32_t NextLogIndex() {
    std::lock_guard lock(IndexMutex());
    return ++g_logIndex;
}

void AddIfNotEmpty(PlexaKitParams& data, const char* key, std::string value) {
    if (!value.empty()) data[key] = std::move(value);
}

}  // namespace

PlexaKitLogItem PlexaKitLogItem::Create(const std::string& eventName, const PlexaKitParams& params) {
    PlexaKitLogItem item;
    // Parameters carry outside texts (the attribution's campaign, an ad
    // network's names); bytes that are not UTF-8 become U+FFFD, or the dump
    // would throw and the event, "attr_on" among them, would never be made.
    AddIfNotEmpty(item.data, "value",
                  nlohmann::ordered_json(params).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    AddIfNotEmpty(item.data, "ev", eventName);
    AddIfNotEmpty(item.data, "clientTs", std::to_string(Engine::DeviceClock::NowSeconds()));
    AddIfNotEmpty(item.data, "logIndex", std::to_string(NextLogIndex()));
    return item;
}

std::int32_t PlexaKitLogItem::PeekLogIndex() {
    std::lock_guard lock(IndexMutex());
    return g_logIndex + 1;
}

std::string PlexaKitLogItem::EventName() const {
    auto it = data.find("ev");
    return it == data.end() ? std::string() : it->second;
}

PlexaKitParams PlexaKitLogItem::Params() const {
    PlexaKitParams params;
    auto it = data.find("value");
    if (it == data.end()) return params;
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // result stays empty.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(it->second, nullptr, false);
    if (!value.is_object()) return params;
    for (const auto& [key, text] : value.items()) {
        if (text.is_string()) params[key] = text.get<std::string>();
    }
    return params;
}

}  // namespace Plexa
