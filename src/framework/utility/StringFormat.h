#pragma once
// The two formatting front ends (VantorUtility::String and Utility::String).
// Each keeps one reusable buffer, so formatting is main-thread only.
//
// An absent format (std::nullopt) raises VantorFrameworkException
// "Format is invalid."; an absent argument array (nullptr) "Args is invalid.".

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utility/FormatArg.h"

namespace Vantor {

using FormatText = std::optional<std::string_view>;

// The shared implementation behind both front ends.
class CachedFormatter {
public:
    std::string Format(FormatText format, const FormatArg* args, size_t count);
    std::string Format(FormatText format, const std::vector<FormatArg>* args);
    size_t BufferCapacity() const { return buffer_ ? buffer_->capacity() : 0; }

private:
    std::unique_ptr<std::string> buffer_;  // created on first use, 1024 characters
};

namespace VantorUtility {
struct String {
    static std::string Format(FormatText format, const FormatArg& a);
    static std::string Format(FormatText format, const FormatArg& a, const FormatArg& b);
    static std::string Format(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c);
    static std::string Format(FormatText format, const std::vector<FormatArg>* args);
};
}  // namespace VantorUtility

namespace Utility {
struct String {
    static std::string Format(FormatText format, const FormatArg& a);
    static std::string Format(FormatText format, const FormatArg& a, const FormatArg& b);
    static std::string Format(FormatText format, const FormatArg& a, const FormatArg& b, const FormatArg& c);
    static std::string Format(FormatText format, const std::vector<FormatArg>* args);
};
}  // namespace Utility

}  // namespace Vantor
