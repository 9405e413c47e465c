#pragma once
// Whole-text number parsing for options and script lines: the entire text
// must be the number ("1.5", not "1.5s"); strtod under the "C" locale the
// program keeps.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace App {

inline bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace App
