#pragma once
// Hands the cash-reward kit's analytics events ("qel_open", "qel_status")
// to the ads kit's event log, which queues and uploads them with its own.
// The hub installs it with Qel::QelSdk::SetEventLog once both kits run.

#include "kits/qel/IQelEventLog.h"

namespace Brisa {

class QelPlexaEventLog : public Qel::IQelEventLog {
public:
    void LogEvent(const std::string& eventName, const Qel::QelEventParams& params) override;
};

}  // namespace Brisa
