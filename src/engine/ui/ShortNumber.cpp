/*
 * Parses the text by hand, picks the largest unit that fits and builds the result with integer
 * arithmetic, so digits are cut exactly.
 */
#include "engine/ui/ShortNumber.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Engine::ShortNumber {

std::optional<std::string> Abbreviate(std::string_view text, int significant) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Eighteen digits fit in 64 bits, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    struct Unit {
        uint64_t size;
        char name;
    };
    constexpr std::array<Unit, 4> kUnits{{{1'000'000'000'000ULL, 'T'}, {1'000'000'000ULL, 'B'}, {1'000'000ULL, 'M'},
                                          {1'000ULL, 'K'}}};
    // Units run from largest to smallest, so the first match is the biggest; below 1000 there is
    // none.
    const auto unit = std::find_if(kUnits.begin(), kUnits.end(), [value](const Unit& u) { return value >= u.size; });
    if (unit == kUnits.end()) return std::nullopt;

    const uint64_t whole = value / unit->size;
    std::string out = negative ? "-" : "";
    out += std::to_string(whole);
    const int wholeDigits = static_cast<int>(std::to_string(whole).size());
    // The whole part is never shortened: 999999 at 3 digits leaves no decimals and gives "999K".
    int decimals = std::max(0, significant - wholeDigits);
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The fraction's first digits, cut; trailing zeros say nothing.
    uint64_t fraction = (value % unit->size) / (unit->size / scale);
    // 1200000 at 3 digits has fraction 20, which becomes 2 with one decimal: "1.2M".
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    if (decimals > 0) {
        std::string part = std::to_string(fraction);
        // Restores leading zeros lost in the integer: 1050000 has fraction 5 with two decimals, so
        // "1.05M".
        out += "." + std::string(static_cast<size_t>(decimals) - part.size(), '0') + part;
    }
    out += unit->name;
    return out;
}

}  // namespace Engine::ShortNumber
