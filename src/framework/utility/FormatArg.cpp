/*
 * Turns numbers and other argument values into text by .NET-style rules, and fills "{0,6:F2}"
 * placeholders with the results. CompositeFormat scans the format and hands each placeholder's
 * specifier to FormatArg::ToText, which visits the stored value and sends numbers that carry a
 * specifier to FormatNumber. That picks between a standard one-letter form and a custom pattern;
 * both build fixed-point digits through Fixed, which works on decimal text, and add thousands
 * separators last through Group. Numbers without a specifier skip FormatNumber: integers use
 * std::to_string, floats and doubles GeneralText. No state is kept between calls, and malformed
 * input ends in FormatError.
 */
#include "framework/utility/FormatArg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/VantorFrameworkException.h"

namespace Vantor {
namespace {

// printf's %g writes "1e+20"; the platform writes "1E+20", with at least two
// exponent digits. Strips a trailing ".0..." too.
std::string GeneralText(double v, int precision) {
    // These cases are settled before snprintf, whose own spellings are "nan" and "inf". Zero is
    // taken here too, so that negative zero keeps its sign as "-0".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    std::string s = buf;
    // Mantissa and exponent are cleaned separately, so trimming zeros can't touch the exponent:
    // 1e20 splits into "1" and "+20" and comes back as "1E+20".
    size_t e = s.find('e');
    std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : s.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    if (exponent.empty()) return mantissa;
    // An exponent without a sign counts as positive, and the output carries a sign either way, so
    // 1e-5 gives "1E-05".
    char sign = exponent[0] == '-' ? '-' : '+';
    std::string digits = exponent.substr(exponent[0] == '-' || exponent[0] == '+' ? 1 : 0);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    while (digits.size() < 2) digits.insert(0, "0");
    return mantissa + "E" + sign + digits;
}

// Fixed-point text with `decimals` digits after the point, rounded half away
// from zero on the number's decimal digits, as players read amounts: the
// value is first taken to `significant` digits (7 for a float, 15 for a
// double, as the platform writes them), so 0.125 gives "0.13" and a float
// 1.005 (stored a hair below) gives "1.01". printf's %f would round the
// binary value half to even ("0.12", "1.00").
std::string Fixed(double v, int decimals, int significant) {
    if (!std::isfinite(v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return buf;
    }
    std::string scaled;  // the digits of |v| * 10^decimals, rounded
    if (v != 0) {
        char buf[64];
        // Scientific form does the first rounding, to `significant` digits, and puts one digit
        // before the point. A float 1.005 becomes "1.005000e+00", which hides the binary tail of
        // the stored value.
        std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
        const std::string text = buf;
        const size_t e = text.find('e');
        std::string digits;
        for (size_t i = 0; i < e; ++i) {
            if (text[i] != '.') digits += text[i];
        }
        // How many leading digits survive: exponent + 1 integer digits plus the decimals. For
        // 1.005 with 2 decimals that is 0 + 1 + 2 = 3 of the digits "1005000"; the fourth, '5',
        // rounds "100" up to "101".
        const long keep = std::strtol(text.c_str() + e + 1, nullptr, 10) + 1 + decimals;
        // More digits are wanted than the value has, so zeros fill the rest: a float 12345678 has
        // the digits "1234568", keep is 10 for 2 decimals, and the result is "12345680.00". A
        // negative keep matches neither branch and leaves `scaled` empty, which ends as zero.
        if (keep >= static_cast<long>(digits.size())) {
            scaled = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
        } else if (keep >= 0) {
            // With keep at 0 the first digit alone decides: 0.006 at 2 decimals rounds up from an
            // empty `scaled` to "1", later padded to "0.01".
            const bool up = digits[static_cast<size_t>(keep)] >= '5';
            scaled = digits.substr(0, static_cast<size_t>(keep));
            if (up) {
                // Carries the round-up leftwards over nines. If every digit was a nine, or there
                // were none, a new leading 1 is needed: 9.995 at 2 decimals goes from "999" to
                // "000" to "1000", printed as "10.00".
                size_t i = scaled.size();
                while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
                if (i == 0) {
                    scaled.insert(0, "1");
                } else {
                    ++scaled[i - 1];
                }
            }
        }
    }
    // Must be worked out before the padding below; an empty `scaled` counts as zero as well. It
    // keeps the minus sign off values that round to nothing.
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    // The search returns npos when no nonzero digit is left, so min turns that into erasing the
    // whole string.
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    // Guarantees at least one digit before the point: "5" with 2 decimals becomes "005", then
    // "0.05".
    if (scaled.size() < static_cast<size_t>(decimals) + 1) scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    if (decimals > 0) scaled.insert(scaled.size() - static_cast<size_t>(decimals), ".");
    // The platform prints "-0.00" as "0.00".
    return (v < 0 && !zero ? "-" : "") + scaled;
}

// Puts a comma wherever the count of integer digits still to come is a multiple of three, so
// "-1234567.5" becomes "-1,234,567.5". The sign and the fraction are copied through untouched.
std::string Group(const std::string& number) {
    size_t start = (number[0] == '-') ? 1 : 0;
    size_t dot = number.find('.');
    size_t intEnd = dot == std::string::npos ? number.size() : dot;
    std::string out = number.substr(0, start);
    std::string intPart = number.substr(start, intEnd - start);
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    return out + number.substr(intEnd);
}

// A custom pattern like "0.00", "#,##0.0#" or "00": digits after the point
// fix the decimals ('0' always shown, '#' only when not zero).
std::string Custom(double v, std::string_view pattern, int significant) {
    size_t dot = pattern.find('.');
    std::string_view intPat = pattern.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // '0' and '#' are only counted, so the order in which they appear within the fraction has no
    // effect.
    int required = 0, optional = 0;
    for (char c : fracPat) {
        if (c == '0') ++required;
        if (c == '#') ++optional;
    }
    int minInt = 0;
    for (char c : intPat) {
        if (c == '0') ++minInt;
    }
    bool grouping = intPat.find(',') != std::string_view::npos;
    // Rounds to the longest fraction the pattern allows, and the optional zeros are trimmed
    // afterwards: 1.5 with "0.0#" is first "1.50", then "1.5".
    std::string s = Fixed(v, required + optional, significant);
    if (optional > 0) {
        size_t p = s.find('.');
        int strip = 0;
        // The limit of `optional` removals protects the required decimals and the integer digits.
        // 2 with "0.##" loses both zeros and then the bare point.
        while (strip < optional && s.back() == '0') {
            s.pop_back();
            ++strip;
        }
        if (s.back() == '.') s.pop_back();
        (void)p;
    }
    // The sign is set aside so that padding zeros land after it: -7 with "00" gives "-07".
    bool negative = !s.empty() && s[0] == '-';
    std::string body = negative ? s.substr(1) : s;
    size_t intLen = body.find('.');
    if (intLen == std::string::npos) intLen = body.size();
    // A pattern with no '0' before the point drops a lone leading zero, so 0.5 with "#.##" gives
    // ".5". `intLen` goes stale here, which is harmless because the padding loop below doesn't run
    // when minInt is 0.
    if (minInt == 0 && intLen == 1 && body[0] == '0' && body.size() > 1) {
        body.erase(0, 1);
    }
    while (static_cast<int>(intLen) < minInt) {
        body.insert(0, "0");
        ++intLen;
    }
    s = (negative ? "-" : "") + body;
    // Grouping comes after padding so that padded zeros are grouped too: 12 with "0,000" gives
    // "0,012".
    return grouping ? Group(s) : s;
}

// Reads the number after the specifier's letter, or gives `fallback` when there is only the
// letter. Anything but digits, or a value above 99, throws; checking inside the loop also keeps
// `p` from overflowing on long digit runs.
int Precision(std::string_view specifier, int fallback) {
    if (specifier.size() <= 1) return fallback;
    int p = 0;
    for (char c : specifier.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) throw FormatError();
        p = p * 10 + (c - '0');
        if (p > 99) throw FormatError();
    }
    return p;
}

// The caller passes the value as a double for the fractional forms, and also as an exact integer
// in asInt or asUint, chosen by isUnsigned, for D, X and G. The specifier must not be empty, since
// its first character is read at once.
std::string FormatNumber(double v, bool integral, int64_t asInt, uint64_t asUint, bool isUnsigned, bool isFloat,
                         std::string_view specifier) {
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
    // A letter alone or followed by a digit is a standard form such as "F2"; everything else,
    // "0.00" or "#,##0" for example, is treated as a custom pattern.
    bool standard = std::isalpha(static_cast<unsigned char>(specifier[0])) &&
                    (specifier.size() == 1 || std::isdigit(static_cast<unsigned char>(specifier[1])));
    // Integers are exact in 17 digits; floats and doubles keep the digits
    // they are written with.
    const int significant = integral ? 17 : isFloat ? 7 : 15;
    if (!standard) return Custom(v, specifier, significant);
    switch (kind) {
        case 'F': return Fixed(v, Precision(specifier, 2), significant);
        case 'N': return Group(Fixed(v, Precision(specifier, 2), significant));
        // The value is scaled before rounding, so the decimals apply to the percentage: 0.256
        // gives "25.60 %".
        case 'P': return Group(Fixed(v * 100.0, Precision(specifier, 2), significant)) + " %";
        case 'E': {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*E", Precision(specifier, 6), v);
            std::string s = buf;
            size_t e = s.find('E');
            // Skips the 'E' and its sign, then widens the exponent to three digits, turning "E+03"
            // into "E+003".
            std::string exp = s.substr(e + 2);
            while (exp.size() < 3) exp.insert(0, "0");
            return s.substr(0, e + 2) + exp;
        }
        case 'D': {
            if (!integral) throw FormatError();
            int width = Precision(specifier, 0);
            // Negating the lowest int64_t directly would overflow. Adding 1 first, negating, then
            // adding 1 back as unsigned gives its magnitude, 9223372036854775808. The width counts
            // digits only, so -5 with "D3" is "-005".
            std::string digits = isUnsigned ? std::to_string(asUint)
                                            : std::to_string(asInt < 0 ? -(asInt + 1) + 1ULL : static_cast<uint64_t>(asInt));
            while (static_cast<int>(digits.size()) < width) digits.insert(0, "0");
            return (!isUnsigned && asInt < 0 ? "-" : "") + digits;
        }
        case 'X': {
            if (!integral) throw FormatError();
            char buf[32];
            uint64_t bits = isUnsigned ? asUint : static_cast<uint64_t>(asInt);
            // Signed integers arrive widened to 64 bits, so values that fit in 32 are cut back: -1
            // prints as "FFFFFFFF", not as sixteen F's.
            if (!isUnsigned && asInt >= INT32_MIN && asInt <= INT32_MAX) bits = static_cast<uint32_t>(asInt);
            std::snprintf(buf, sizeof buf, std::isupper(static_cast<unsigned char>(specifier[0])) ? "%llX" : "%llx",
                          static_cast<unsigned long long>(bits));
            std::string s = buf;
            int width = Precision(specifier, 0);
            while (static_cast<int>(s.size()) < width) s.insert(0, "0");
            return s;
        }
        case 'G':
        case 'R': {
            // Integers come from the exact 64-bit value, not from the double, which can't hold
            // every integer above 2^53.
            if (integral) return isUnsigned ? std::to_string(asUint) : std::to_string(asInt);
            int p = Precision(specifier, 0);
            if (p == 0 || kind == 'R') p = isFloat ? 7 : 15;
            // 'R' overrides whatever precision was given: 9 digits for a float and 17 for a double
            // are enough to read back the same value.
            if (kind == 'R') p = isFloat ? 9 : 17;
            return GeneralText(v, p);
        }
        default: throw FormatError();
    }
}

}  // namespace

// Seven digits hide what widening to double would expose: 0.8f is stored as about 0.80000001 but
// prints as "0.8".
std::string FloatToText(float v) { return GeneralText(static_cast<double>(v), 7); }
std::string DoubleToText(double v) { return GeneralText(v, 15); }

// Absent values, bools and strings ignore the specifier. Numbers test for an empty one here,
// because FormatNumber can't take it.
std::string FormatArg::ToText(std::string_view specifier) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<T, bool>) {
                return BoolToText(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                if (specifier.empty()) return std::to_string(v);
                return FormatNumber(static_cast<double>(v), true, v, 0, false, false, specifier);
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                if (specifier.empty()) return std::to_string(v);
                return FormatNumber(static_cast<double>(v), true, 0, v, true, false, specifier);
            } else if constexpr (std::is_same_v<T, float>) {
                if (specifier.empty()) return FloatToText(v);
                return FormatNumber(static_cast<double>(v), false, 0, 0, false, true, specifier);
            } else {
                if (specifier.empty()) return DoubleToText(v);
                return FormatNumber(v, false, 0, 0, false, false, specifier);
            }
        },
        value_);
}

std::string CompositeFormat(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A closing brace met in this outer scan belongs to no placeholder, so it must be doubled;
        // a single one is malformed.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first '}', so a specifier can't contain one.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw FormatError();
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view specifier;
        // The colon is split off before the comma is looked for, so commas inside a specifier stay
        // there: "{0:#,##0}" has no alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            specifier = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            // strtol needs a terminated string, which a view into the format doesn't provide.
            std::string a(item.substr(comma + 1));
            char* end = nullptr;
            alignment = static_cast<int>(std::strtol(a.c_str(), &end, 10));
            // An empty text after the comma would leave `end` on the terminator and pass as 0, so
            // it is tested separately.
            if (a.empty() || *end != '\0') throw FormatError();
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) throw FormatError();
        size_t index = 0;
        for (char d : item) {
            if (!std::isdigit(static_cast<unsigned char>(d))) throw FormatError();
            index = index * 10 + static_cast<size_t>(d - '0');
            // Stops long digit runs before the index can overflow; the real bound is the check
            // against `count` below.
            if (index > 1000000) throw FormatError();
        }
        if (index >= count) throw FormatError();
        std::string text = args[index].ToText(specifier);
        // A positive alignment pads on the left and a negative one on the right; "1.50" under
        // "{0,6}" gets two spaces in front. Text longer than the width is never cut.
        int pad = std::abs(alignment) - static_cast<int>(text.size());
        if (pad > 0 && alignment > 0) out.append(static_cast<size_t>(pad), ' ');
        out += text;
        if (pad > 0 && alignment < 0) out.append(static_cast<size_t>(pad), ' ');
        i = close + 1;
    }
    return out;
}

}  // namespace Vantor
