#pragma once

#include "framework/utility/FormatArg.h"

namespace Vantor {

enum class VantorFrameworkLogLevel { Info = 0, Warning = 1, Error = 2 };

// Where framework log lines go once formatted.
class ILogHelper {
public:
    virtual ~ILogHelper() = default;
    // `message` may be an absent object (FormatArg()).
    virtual void Log(VantorFrameworkLogLevel level, const FormatArg& message) = 0;
};

}  // namespace Vantor
