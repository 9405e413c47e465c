/*
 * Routes log calls to one process-wide helper held in an atomic shared pointer. Each form first
 * checks that a helper is installed, builds its text if it takes a format, and passes the result
 * to Write, which loads the helper again and calls its Log with the level. The Log class forwards
 * to the same functions, so both fronts share one helper.
 */
#include "framework/VantorFrameworkLog.h"

#include <atomic>

namespace Vantor {
namespace {
// Atomic: every scene load installs a helper on the main thread while the
// save worker may be logging through the current one.
std::atomic<std::shared_ptr<ILogHelper>> s_LogHelper;
}

// Storing a null pointer turns logging off again. A replaced helper stays alive at least until a
// Write that still holds it has returned.
void VantorFrameworkLog::SetLogHelper(std::shared_ptr<ILogHelper> logHelper) { s_LogHelper.store(std::move(logHelper)); }
ILogHelper* VantorFrameworkLog::LogHelper() { return s_LogHelper.load().get(); }

void VantorFrameworkLog::Write(VantorFrameworkLogLevel level, const FormatArg& message) {
    // The local reference keeps the helper alive through the call even if another thread replaces
    // it meanwhile. The helper can also be cleared between the caller's test and this load, so it
    // is tested again and the message is then dropped.
    if (std::shared_ptr<ILogHelper> helper = s_LogHelper.load()) helper->Log(level, message);
}

// Defines the five forms of one level for both classes. Name is both the method name and the
// VantorFrameworkLogLevel enumerator, so the two must be spelled alike. The test comes before
// Format so that without a helper no text is built; with one, Info(format, a) formats first and
// then calls Write with level Info.
#define VANTOR_LOG_LEVEL_IMPL(Name)                                                                          \
    void VantorFrameworkLog::Name(const FormatArg& message) {                                                \
        if (s_LogHelper.load()) Write(VantorFrameworkLogLevel::Name, message);                                      \
    }                                                                                                        \
    void VantorFrameworkLog::Name(FormatText format, const FormatArg& a) {                                   \
        if (s_LogHelper.load()) Write(VantorFrameworkLogLevel::Name, VantorUtility::String::Format(format, a));     \
    }                                                                                                        \
    void VantorFrameworkLog::Name(FormatText format, const FormatArg& a, const FormatArg& b) {               \
        if (s_LogHelper.load()) Write(VantorFrameworkLogLevel::Name, VantorUtility::String::Format(format, a, b));  \
    }                                                                                                        \
    void VantorFrameworkLog::Name(FormatText format, const FormatArg& a, const FormatArg& b,                \
                                  const FormatArg& c) {                                                      \
        if (s_LogHelper.load()) Write(VantorFrameworkLogLevel::Name, VantorUtility::String::Format(format, a, b, c)); \
    }                                                                                                        \
    void VantorFrameworkLog::Name(FormatText format, const std::vector<FormatArg>* args) {                   \
        if (s_LogHelper.load()) Write(VantorFrameworkLogLevel::Name, VantorUtility::String::Format(format, args));  \
    }                                                                                                        \
    void Log::Name(const FormatArg& message) { VantorFrameworkLog::Name(message); }                          \
    void Log::Name(FormatText format, const FormatArg& a) { VantorFrameworkLog::Name(format, a); }          \
    void Log::Name(FormatText format, const FormatArg& a, const FormatArg& b) {                             \
        VantorFrameworkLog::Name(format, a, b);                                                              \
    }                                                                                                        \
    void Log::Name(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c) {         \
        VantorFrameworkLog::Name(format, a, b, c);                                                           \
    }                                                                                                        \
    void Log::Name(FormatText format, const std::vector<FormatArg>* args) { VantorFrameworkLog::Name(format, args); }

// These levels must match the ones the header declares: one declared there but not expanded here
// fails to link when called.
VANTOR_LOG_LEVEL_IMPL(Info)
VANTOR_LOG_LEVEL_IMPL(Warning)
VANTOR_LOG_LEVEL_IMPL(Error)
#undef VANTOR_LOG_LEVEL_IMPL

}  // namespace Vantor
