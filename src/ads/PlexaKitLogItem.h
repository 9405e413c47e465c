#pragma once
// One analytics record of the ads kit: an event's texts as the upload sends
// them. "value" holds the event's parameters as a JSON object ("{}" when it
// has none), "ev" the event name, "clientTs" the Unix time in whole seconds
// and "logIndex" the record's number in this run.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Plexa {

// Parameters of an event, in the order they were added.
using PlexaKitParams = nlohmann::ordered_map<std::string, std::string>;

struct PlexaKitLogItem {
    PlexaKitParams data;

    // A record of the event, numbered from the run-wide counter (any thread:
    // the counter is taken under a lock).
    static PlexaKitLogItem Create(const std::string& eventName, const PlexaKitParams& params);
    // The number the next record gets.
    static std::int32_t PeekLogIndex();

    // The event name ("" when none was given).
    std::string EventName() const;
    // The parameters back from "value".
    PlexaKitParams Params() const;
};

}  // namespace Plexa
