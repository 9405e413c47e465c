/*
 * Turns a composite format and its arguments into a new string. The overloads for one to three
 * arguments pass them as an array, the vector overloads hand on their pointer, and both routes end
 * in the pointer-and-count CachedFormatter::Format. The two namespaces share that code but not a
 * buffer.
 */
#include "framework/utility/StringFormat.h"

#include "framework/VantorFrameworkException.h"

namespace Vantor {

std::string CachedFormatter::Format(FormatText format, const FormatArg* args, size_t count) {
    if (!format) throw VantorFrameworkException("Format is invalid.");
    if (!buffer_) {
        buffer_ = std::make_unique<std::string>();
        buffer_->reserve(1024);
    }
    // Clearing drops the previous text but keeps the reserved space for reuse. The return copies
    // the buffer, so a result outlives the next call.
    buffer_->clear();
    buffer_->append(CompositeFormat(*format, args, count));
    return *buffer_;
}

std::string CachedFormatter::Format(FormatText format, const std::vector<FormatArg>* args) {
    // Tested before args, so with both absent the error names the format. An empty vector passes,
    // with a count of 0.
    if (!format) throw VantorFrameworkException("Format is invalid.");
    if (!args) throw VantorFrameworkException("Args is invalid.");
    return Format(format, args->data(), args->size());
}

namespace {
// Constructed on the first call, so it is ready even during another file's static initialisation.
CachedFormatter& VantorFormatter() {
    static CachedFormatter f;
    return f;
}
CachedFormatter& UtilityFormatter() {
    static CachedFormatter f;
    return f;
}
}  // namespace

namespace VantorUtility {
std::string String::Format(FormatText format, const FormatArg& a) { return VantorFormatter().Format(format, &a, 1); }
std::string String::Format(FormatText format, const FormatArg& a, const FormatArg& b) {
    const FormatArg args[] = {a, b};
    return VantorFormatter().Format(format, args, 2);
}
std::string String::Format(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c) {
    const FormatArg args[] = {a, b, c};
    return VantorFormatter().Format(format, args, 3);
}
std::string String::Format(FormatText format, const std::vector<FormatArg>* args) {
    return VantorFormatter().Format(format, args);
}
}  // namespace VantorUtility

namespace Utility {
std::string String::Format(FormatText format, const FormatArg& a) { return UtilityFormatter().Format(format, &a, 1); }
std::string String::Format(FormatText format, const FormatArg& a, const FormatArg& b) {
    // The formatter reads its arguments through one pointer, so they are copied side by side.
    const FormatArg args[] = {a, b};
    return UtilityFormatter().Format(format, args, 2);
}
std::string String::Format(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c) {
    const FormatArg args[] = {a, b, c};
    return UtilityFormatter().Format(format, args, 3);
}
std::string String::Format(FormatText format, const std::vector<FormatArg>* args) {
    return UtilityFormatter().Format(format, args);
}
}  // namespace Utility

}  // namespace Vantor
