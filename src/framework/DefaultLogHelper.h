#pragma once

#include "framework/ILogHelper.h"

namespace Vantor {

// Writes framework lines to the engine's log at the matching level.
class DefaultLogHelper : public ILogHelper {
public:
    // Throws NullReferenceError for an absent message, VantorFrameworkException
    // (with the message as text) for a level outside the three.
    void Log(VantorFrameworkLogLevel level, const FormatArg& message) override;
};

}  // namespace Vantor
