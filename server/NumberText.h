#pragma once
// Decimal text <-> numbers the way the kits write them: float32 amounts
// ("0.5", "10"), whole numbers; blanks around the text are allowed.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace RewardServer {

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A finite float32, or nullopt.
inline std::optional<float> ParseFloat32(std::string_view text) {
    text = TrimBlanks(text);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

inline std::optional<long long> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The shortest text that reads back as the same float32 ("0.1", not 0.100000001).
inline std::string Float32Text(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace RewardServer
