// Invariant number parsing and the logged failure path.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "framework/VantorFrameworkException.h"
#include "framework/utility/NumberParse.h"
#include "UtilityTestSupport.h"

using namespace Vantor::Utility;
using Vantor::VantorFrameworkException;

namespace {

// Absent and empty text both count as 0 and raise nothing, unlike text made only of spaces, which
// the failure test expects to be refused.
TEST(NumberParseTest, AcceptsTheInvariantForms) {
    struct Case {
        std::optional<std::string> text;
        double value;
    };
    // Outer spaces, a plus sign, comma grouping, a bare point on either side and exponents are all
    // accepted. A value too small to represent, such as 1e-400, becomes 0 instead of failing; only
    // overflow is an error.
    const Case cases[] = {
        {std::nullopt, 0}, {"", 0},           {"1.5", 1.5},       {"  -0.25 ", -0.25}, {"+3", 3},
        {"1,234.5", 1234.5}, {".5", 0.5},     {"5.", 5},          {"1e3", 1000},       {"2.5E-1", 0.25},
        {"007", 7},          {"1e-400", 0},
    };
    for (const Case& c : cases) {
        // The view points into the case's own string, which outlives both parses. Mapping nullopt
        // separately keeps "absent" distinct from "empty" on the way in.
        const std::optional<std::string_view> in = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
        EXPECT_FLOAT_EQ(Float::Parse(in), static_cast<float>(c.value)) << c.text.value_or("<absent>");
        EXPECT_DOUBLE_EQ(Double::Parse(in), c.value) << c.text.value_or("<absent>");
    }
    // isinf ignores the sign, so the comparison with 0 is needed to tell negative infinity from
    // positive.
    EXPECT_TRUE(std::isinf(Float::Parse("-Infinity")) && Float::Parse("-Infinity") < 0);
    EXPECT_TRUE(std::isnan(Double::Parse("NaN")));
    // Exact equality works here because 1000.75 and -12 have exact binary forms.
    EXPECT_EQ(Decimal::Parse(" 1,000.75 "), 1000.75L);
    EXPECT_EQ(Decimal::Parse("-12"), -12.0L);
}

TEST(NumberParseTest, FailuresLogTheErrorAndTheTextThenRaise) {
    // Each failure is described by three texts: the full second log line, the exception's message,
    // and a cause that need only occur somewhere in the first log line.
    struct Case {
        const char* text;
        std::string (*parse)(const char*);
        const char* logged;
        const char* raised;
        const char* cause;
    };
    // The unary plus turns each captureless lambda into a plain function pointer, and returning a
    // string gives the three number types one signature, so they fit the same table.
    const auto viaFloat = +[](const char* t) { return std::to_string(Float::Parse(t)); };
    const auto viaDouble = +[](const char* t) { return std::to_string(Double::Parse(t)); };
    const auto viaDecimal = +[](const char* t) { return std::to_string(static_cast<double>(Decimal::Parse(t))); };
    // 1e39 is beyond the float maximum of about 3.4e38, yet a double could hold it, so the limit
    // depends on the target type. "inf" fails although "-Infinity" parses, and Decimal refuses an
    // exponent that the other two accept.
    const Case cases[] = {
        {"1,5x", viaFloat, "Float.Parse异常, FloatText:1,5x", "Float.Parse异常", "Input string was not in a correct format."},
        {"abc", viaFloat, "Float.Parse异常, FloatText:abc", "Float.Parse异常", "Input string was not in a correct format."},
        {"   ", viaFloat, "Float.Parse异常, FloatText:   ", "Float.Parse异常", "Input string was not in a correct format."},
        {"1e39", viaFloat, "Float.Parse异常, FloatText:1e39", "Float.Parse异常", "too large or too small for a Single."},
        {"1.2.3", viaDouble, "Double.Parse异常, DoubleText:1.2.3", "Double.Parse异常", "Input string was not in a correct format."},
        {"inf", viaDouble, "Double.Parse异常, DoubleText:inf", "Double.Parse异常", "Input string was not in a correct format."},
        {"1e400", viaDouble, "Double.Parse异常, DoubleText:1e400", "Double.Parse异常", "too large or too small for a Double."},
        {"1e5", viaDecimal, "Decimal.Parse异常, DecimalText:1e5", "Decimal.Parse异常", "Input string was not in a correct format."},
        {"100,000,000,000,000,000,000,000,000,000", viaDecimal, "Decimal.Parse异常, DecimalText:100,000,000,000,000,000,000,000,000,000",
         "Decimal.Parse异常", "too large or too small for a Decimal."},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of two lines below free of earlier failures.
        UtilityTest::FrameworkLogCapture log;
        try {
            c.parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
            continue;
        } catch (const VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), c.raised) << c.text;
            EXPECT_TRUE(e.Inner() != nullptr) << c.text;
        }
        ASSERT_EQ(log.Lines().size(), 2u) << c.text;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.cause), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[1].text, c.logged);
    }
}

}  // namespace
