#pragma once
// The framework's log front: formats and hands lines to the installed helper.
// Until a helper is installed every call does nothing, and format arguments
// are not even looked at.

#include <memory>
#include <vector>

#include "framework/ILogHelper.h"
#include "framework/utility/StringFormat.h"

namespace Vantor {

class VantorFrameworkLog {
public:
    static void SetLogHelper(std::shared_ptr<ILogHelper> logHelper);
    static ILogHelper* LogHelper();

#define VANTOR_LOG_LEVEL_FORMS(Name)                                                                      \
    static void Name(const FormatArg& message);                                                           \
    static void Name(FormatText format, const FormatArg& a);                                              \
    static void Name(FormatText format, const FormatArg& a, const FormatArg& b);                          \
    static void Name(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c);      \
    static void Name(FormatText format, const std::vector<FormatArg>* args);
    // The text form is the message-object form (a FormatArg holds text too).
    VANTOR_LOG_LEVEL_FORMS(Info)
    VANTOR_LOG_LEVEL_FORMS(Warning)
    VANTOR_LOG_LEVEL_FORMS(Error)

private:
    static void Write(VantorFrameworkLogLevel level, const FormatArg& message);
};

// The same operations under a shorter name.
class Log {
public:
    VANTOR_LOG_LEVEL_FORMS(Info)
    VANTOR_LOG_LEVEL_FORMS(Warning)
    VANTOR_LOG_LEVEL_FORMS(Error)
};
#undef VANTOR_LOG_LEVEL_FORMS

}  // namespace Vantor
