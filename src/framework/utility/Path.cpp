/*
 * Splits path texts into units and joins them again with '/'. Every operation goes through
 * UnitsOf, so both separators are accepted and repeated, leading or trailing ones vanish from the
 * result.
 */
#include "framework/utility/Path.h"

#include <algorithm>

namespace Vantor::Utility {
namespace {

Path::Units UnitsOf(std::string_view str) {
    Path::Units units;
    size_t start = 0;
    // Runs one position past the end so that the last unit is closed without a trailing separator.
    // Empty pieces are skipped: "a//b\c/" gives a, b, c.
    for (size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == '/' || str[i] == '\\') {
            if (i > start) units.emplace_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    return units;
}

}  // namespace

// Empty text gives an empty list, which callers can tell apart from the nullopt of an absent text.
std::optional<Path::Units> Path::GetUnits(std::optional<std::string_view> str) {
    if (!str) return std::nullopt;
    return UnitsOf(*str);
}

std::string Path::BuildString(const std::vector<Units>& unitsArr) {
    std::string out;
    for (const Units& units : unitsArr) {
        for (const std::string& unit : units) {
            if (!out.empty()) out += '/';
            out += unit;
        }
    }
    return out;
}

// For example "/a\b/" becomes "a/b", and a text of separators alone becomes empty.
std::optional<std::string> Path::RegularPath(std::optional<std::string_view> path) {
    if (!path) return std::nullopt;
    if (path->empty()) return std::string();
    return BuildString({UnitsOf(*path)});
}

std::string Path::Combine(std::string_view a, std::string_view b) { return BuildString({UnitsOf(a), UnitsOf(b)}); }

std::string Path::Combine(std::string_view a, std::string_view b, std::string_view c) {
    return BuildString({UnitsOf(a), UnitsOf(b), UnitsOf(c)});
}

std::string Path::Combine(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return BuildString({UnitsOf(a), UnitsOf(b), UnitsOf(c), UnitsOf(d)});
}

std::string Path::Last(std::string_view str) {
    Units units = UnitsOf(str);
    return units.empty() ? std::string() : units.back();
}

std::string Path::Back(std::string_view str) { return Back(str, 1); }

std::string Path::Back(std::string_view str, int num) {
    Units units = UnitsOf(str);
    // A negative `num` drops nothing. Comparing before subtracting keeps the unsigned size from
    // wrapping: "a/b/c" less 2 is "a", less 5 is empty.
    size_t drop = static_cast<size_t>(std::max(num, 0));
    units.resize(drop >= units.size() ? 0 : units.size() - drop);
    return BuildString({units});
}

}  // namespace Vantor::Utility
