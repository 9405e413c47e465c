#pragma once
// Number parsing in the invariant format, whatever the process locale:
// optional white space around, an optional leading sign, digits with ','
// group separators allowed in the integer part, an optional '.' fraction and
// (Float, Double) an optional exponent; "Infinity", "-Infinity" and "NaN" for
// Float and Double. A value too large for the type is a failure; one too
// small becomes 0.
//
// An absent or empty text gives 0. On a failure the error's message and a
// stack marker are logged at Error, then "<Type>.Parse异常, <Type>Text:" with
// the text, and VantorFrameworkException "<Type>.Parse异常" is raised with the
// parse error as its inner error.

#include <optional>
#include <string_view>

namespace Vantor::Utility {

struct Float {
    static float Parse(std::optional<std::string_view> text);
};

struct Double {
    static double Parse(std::optional<std::string_view> text);
};

// Decimal values are long double here (64-bit mantissa, about 19 significant
// digits rather than a true decimal's 28), with the decimal type's range
// (magnitude below 7.9228e28) and without exponents.
using DecimalValue = long double;

struct Decimal {
    static DecimalValue Parse(std::optional<std::string_view> text);
};

}  // namespace Vantor::Utility
