/*
 * Reads floats, doubles and decimals from text without consulting the locale. Each public Parse
 * goes through ParseOrRaise, which answers absent or empty text with 0 and turns a thrown failure
 * into log entries and a framework exception. The reading itself is done by ParseInvariant: it
 * checks the grammar by hand, copies the accepted characters into a plain string and lets
 * std::from_chars produce the value.
 */
#include "framework/utility/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/ExceptionPrint.h"

namespace Vantor::Utility {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void ThrowOverflow(const char* typeName) {
    throw std::overflow_error(std::string("Value was either too large or too small for a ") + typeName + ".");
}

// Parses the invariant form strictly; throws FormatError or std::overflow_error.
template <class T>
T ParseInvariant(std::string_view input, bool allowExponent, bool allowSpecials, const char* typeName) {
    std::string_view s = Trim(input);
    bool negative = false, hasSign = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        // from_chars accepts no leading '+', so the sign is taken off here and only a '-' is put
        // back into `clean`.
        negative = s.front() == '-';
        hasSign = true;
        s.remove_prefix(1);
    }
    if (allowSpecials) {
        if (s == "Infinity") return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        if (s == "NaN" && !hasSign) return std::numeric_limits<T>::quiet_NaN();
    }

    // Copy the accepted characters (without group separators) for from_chars,
    // and note the decimal order of the value to tell overflow from underflow.
    std::string clean = negative ? "-" : "";
    size_t i = 0;
    int intDigits = 0, significantIntDigits = 0, fracDigits = 0, fracLeadingZeros = 0;
    bool fracSignificant = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            // Leading zeros don't count, so "007" has one significant digit; the out-of-range test
            // below relies on this.
            if (s[i] != '0' || significantIntDigits > 0) ++significantIntDigits;
            ++intDigits;
            clean += s[i];
        } else if (s[i] == ',' && intDigits > 0) {
            // Separators are skipped anywhere after the first digit, with no check of group size:
            // "1,2,3" reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (s[i] != '0') fracSignificant = true;
            if (!fracSignificant) ++fracLeadingZeros;
            ++fracDigits;
            clean += s[i];
        }
    }
    // Digits on one side of the point are enough, so ".5" passes while "." or a lone sign fails.
    if (intDigits + fracDigits == 0) throw FormatError();
    long exponent = 0;
    if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            clean += s[i++];
        }
        if (i == s.size() || !IsDigit(s[i])) throw FormatError();
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            clean += s[i];
            // The cap keeps the counter from overflowing on absurd exponents. `clean` still
            // receives every digit, so the parsed value isn't affected.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    // Whatever is left over, such as a second point or an exponent where none is allowed, makes
    // the text malformed.
    if (i != s.size()) throw FormatError();

    T value{};
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, so the power of ten of
        // the leading digit decides. "1e400" has order 0 + 400 and overflows; "0.001e-400" has
        // -400 - 2 - 1 = -403 and becomes zero, keeping its sign.
        long order = significantIntDigits > 0 ? significantIntDigits - 1 + exponent : exponent - fracLeadingZeros - 1;
        if (order >= 0) ThrowOverflow(typeName);
        return negative ? -T(0) : T(0);
    }
    if (ec != std::errc() || ptr != clean.data() + clean.size()) throw FormatError();
    return value;
}

// Runs a parse and turns its failure into the framework's logged error.
template <class T, class Parser>
T ParseOrRaise(std::optional<std::string_view> text, const char* typeName, Parser parse) {
    // Text of only white space isn't empty at this point; it reaches the parser and fails there
    // for lack of digits.
    if (!text || text->empty()) return T(0);
    try {
        return parse(*text);
    } catch (const std::exception&) {
        // Captured inside the handler, while the parse error is still current, so it can be both
        // printed and carried as the inner error.
        std::exception_ptr error = std::current_exception();
        Exception::Print(error);
        VantorFrameworkLog::Error(std::string(typeName) + ".Parse异常, " + typeName + "Text:" + std::string(*text));
        throw VantorFrameworkException(std::string(typeName) + ".Parse异常", error);
    }
}

}  // namespace

float Float::Parse(std::optional<std::string_view> text) {
    return ParseOrRaise<float>(text, "Float", [](std::string_view t) {
        // "Single" appears in the overflow message, while "Float" names the type in the log and
        // the raised exception.
        return ParseInvariant<float>(t, true, true, "Single");
    });
}

double Double::Parse(std::optional<std::string_view> text) {
    return ParseOrRaise<double>(text, "Double", [](std::string_view t) {
        return ParseInvariant<double>(t, true, true, "Double");
    });
}

DecimalValue Decimal::Parse(std::optional<std::string_view> text) {
    return ParseOrRaise<DecimalValue>(text, "Decimal", [](std::string_view t) {
        DecimalValue v = ParseInvariant<DecimalValue>(t, false, false, "Decimal");
        // The decimal type's largest magnitude is 2^96 - 1.
        if (std::fabs(v) > 79228162514264337593543950335.0L) ThrowOverflow("Decimal");
        return v;
    });
}

}  // namespace Vantor::Utility
