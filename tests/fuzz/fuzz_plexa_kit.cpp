// The ads-and-analytics kit's outside input: "PlexaKitConfig.json" through
// PlexaKitConfig::Parse, and the texts that become analytics records (event
// parameters, the attribution service's conversion data) through the
// record, its parameters read back, the upload body of a batch and the
// attribution helper.
//
// The input is the configuration file; read as lines it is also an event:
// the first line its name (event names are the code's own, so one that is
// not UTF-8 is replaced by "fuzz_event"), every further line "key=value" (a
// line without "=" a key with an empty value), the same pairs as conversion
// data.
//
// Checked: nothing crashes or throws; a configuration that parses shows
// itself as a JSON object without its application keys; a record's
// parameters read back as they went in (texts that are not UTF-8 with
// their bad bytes replaced); the upload body is JSON with one map of texts
// per record; the attribution listener is called once, with the network the
// data names.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "ads/PlexaKitLogItem.h"
#include "ads/StaticInfo.h"
#include "kits/plexa/AttributionHelper.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "kits/plexa/PlexaKitConfig.h"

using namespace Plexa;

namespace {

constexpr size_t kMaxPairs = 16;

struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
};

bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

Event ReadEvent(std::string_view text) {
    Event event;
    size_t line = 0;
    while (!text.empty() && event.pairs.size() < kMaxPairs) {
        const size_t end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line++ == 0) {
            event.name = std::string(row);
            if (!IsUtf8(event.name)) event.name = "fuzz_event";
            continue;
        }
        const size_t eq = row.find('=');
        event.pairs.emplace_back(std::string(row.substr(0, eq)),
                                 eq == std::string_view::npos ? std::string() : std::string(row.substr(eq + 1)));
    }
    return event;
}

void CheckConfig(const std::string& text) {
    const std::optional<PlexaKitConfig> config = PlexaKitConfig::Parse(text);
    if (!config) return;
    const nlohmann::json shown = nlohmann::json::parse(config->ToString(), nullptr, false);
    FUZZ_CHECK(shown.is_object());
    FUZZ_CHECK(shown.value("gameName", std::string("?")) == config->gameName);
    FUZZ_CHECK(shown.value("bannerWidth", -1) == config->bannerWidth);
    for (const char* secret : {"adjustAppkey", "appsflyerKey", "ryKey", "toponKey"}) FUZZ_CHECK(!shown.contains(secret));
}

void CheckRecord(const Event& event, const StaticInfo& info) {
    PlexaKitParams params;
    for (const auto& [key, value] : event.pairs) params[key] = value;
    const PlexaKitLogItem item = PlexaKitLogItem::Create(event.name, params);
    FUZZ_CHECK(item.EventName() == event.name);
    const PlexaKitParams back = item.Params();
    // Keys that differ only in bytes that are not UTF-8 may become one.
    FUZZ_CHECK(back.size() <= params.size());
    for (const auto& [key, value] : params) {
        if (!IsUtf8(key) || !IsUtf8(value)) continue;
        auto it = back.find(key);
        FUZZ_CHECK(it != back.end() && it->second == value);
    }

    const std::string body = PlexaKitAnalytics::BuildBody({item, PlexaKitLogItem::Create("heartbeat", {})}, &info);
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    FUZZ_CHECK(parsed.is_object() && parsed.contains("__logs__"));
    const nlohmann::json& logs = parsed["__logs__"];
    FUZZ_CHECK(logs.is_array() && logs.size() == 2);
    for (const nlohmann::json& log : logs) {
        FUZZ_CHECK(log.is_object());
        for (const auto& member : log.items()) FUZZ_CHECK(member.value().is_string());
    }
    FUZZ_CHECK(logs[1].value("ev", std::string()) == "heartbeat");
}

void CheckAttribution(const Event& event) {
    Engine::Attribution::ConversionData data(event.pairs.begin(), event.pairs.end());
    AttributionHelper helper;
    int calls = 0;
    std::string network;
    helper.SetListener([&](const AttributionInfo& info) {
        ++calls;
        network = info.network;
    });
    helper.OnConversionData(data);
    helper.OnConversionData(data);
    FUZZ_CHECK(calls == 1);
    // The first pair of a key is the one that counts.
    const auto first = [&](const char* key) {
        for (const auto& [k, v] : data) {
            if (k == key) return v;
        }
        return std::string();
    };
    FUZZ_CHECK(network == (first("af_status") == "Non-organic" ? first("media_source") : "Organic"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The device record is the same for every input (its identifiers are
    // kept in the data folder once made).
    static const StaticInfo info("ClawMiner", "attr-0001");
    const std::string text(Fuzz::Text(data, size));
    CheckConfig(text);
    const Event event = ReadEvent(text);
    CheckRecord(event, info);
    CheckAttribution(event);
    return 0;
}
