#pragma once
// Where the kit's analytics events ("qel_open", "qel_status") go: the ads
// kit's event log, reached through this interface so the kit does not
// depend on the ads kit. The hub installs the implementation
// (QelSdk::SetEventLog); without one the events are dropped.

#include <string>
#include <utility>
#include <vector>

namespace Qel {

// An event's parameters, in the order they are sent.
using QelEventParams = std::vector<std::pair<std::string, std::string>>;

class IQelEventLog {
public:
    virtual ~IQelEventLog() = default;
    virtual void LogEvent(const std::string& eventName, const QelEventParams& params) = 0;
};

}  // namespace Qel
