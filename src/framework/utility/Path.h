#pragma once
// Path texts as lists of units: the pieces between '/' and '\' separators.
// These are text operations only; nothing touches the file system. Note that
// joining units drops a leading separator, so Combine("/data", "f") is the
// relative "data/f": build file-system paths with std::filesystem instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Utility {

struct Path {
    using Units = std::vector<std::string>;

    // The non-empty pieces between separators, in order; absent for an absent text.
    static std::optional<Units> GetUnits(std::optional<std::string_view> str);
    // All units of all lists joined by single '/', no leading or trailing separator.
    static std::string BuildString(const std::vector<Units>& unitsArr);
    // The path rebuilt from its units; an absent or empty text comes back unchanged.
    static std::optional<std::string> RegularPath(std::optional<std::string_view> path);
    // All units of all parts joined by '/'.
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string Combine(std::string_view a, std::string_view b, std::string_view c);
    static std::string Combine(std::string_view a, std::string_view b, std::string_view c, std::string_view d);
    // The last unit, or the empty text.
    static std::string Last(std::string_view str);
    // The path without its last unit (empty text when nothing is left).
    static std::string Back(std::string_view str);
    // The path without its last `num` units (empty text when nothing is left).
    static std::string Back(std::string_view str, int num);
};

}  // namespace Vantor::Utility
