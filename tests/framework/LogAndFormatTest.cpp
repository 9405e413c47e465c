// Framework logging, its exception and composite formatting.

#include <gtest/gtest.h>

#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/ExceptionPrint.h"
#include "framework/utility/StringFormat.h"
#include "support/LogCapture.h"

using namespace Vantor;

namespace {

// Checks framework logging from the static VantorFrameworkLog calls down to the helper that
// receives them, along with the formatter and the exception type. A log call turns its format and
// arguments into a message and passes it with a level to the installed helper; Recording stores
// what arrives, while DefaultLogHelper forwards it to the engine log, where LogCapture sees it.
// The installed helper is shared by the whole process, so the tests that set one clear it again.
// The formatter is also called directly, with a table of formats and expected texts.
struct Recording : ILogHelper {
    std::vector<std::pair<VantorFrameworkLogLevel, std::string>> lines;
    void Log(VantorFrameworkLogLevel level, const FormatArg& message) override {
        // Stores the finished text, so a test can compare it after the logged arguments are gone.
        lines.emplace_back(level, message.ToText());
    }
};

class FrameworkLogTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the next test does not inherit this one's helper.
    ~FrameworkLogTest() override { VantorFrameworkLog::SetLogHelper(nullptr); }
};

TEST_F(FrameworkLogTest, WithoutAHelperNothingHappensNotEvenFormatChecks) {
    VantorFrameworkLog::SetLogHelper(nullptr);
    // The same call throws once a helper is installed, so silence here shows that the helper is
    // looked up before the format is checked.
    EXPECT_NO_THROW(VantorFrameworkLog::Info(std::nullopt, 1));
    EXPECT_NO_THROW(VantorFrameworkLog::Error("x {0}", nullptr));
}

TEST_F(FrameworkLogTest, FormsFormatAndReachTheHelperAtTheirLevel) {
    auto helper = std::make_shared<Recording>();
    VantorFrameworkLog::SetLogHelper(helper);
    VantorFrameworkLog::Info("{0} Expand, Now Capacity : {1}", "UpdateContainer", 128);
    Log::Warning("EventQue is Full");
    // Passed by address, the vector supplies the whole argument list: element 0 fills {0}, 2.5f
    // prints as 2.5 and true as True.
    std::vector<FormatArg> args{"a", 2.5f, true};
    VantorFrameworkLog::Error("{0}|{1}|{2}", &args);
    // Must stop the test on a mismatch, because the next lines index the vector.
    ASSERT_EQ(helper->lines.size(), 3u);
    EXPECT_EQ(helper->lines[0], std::make_pair(VantorFrameworkLogLevel::Info, std::string("UpdateContainer Expand, Now Capacity : 128")));
    EXPECT_EQ(helper->lines[1].first, VantorFrameworkLogLevel::Warning);
    EXPECT_EQ(helper->lines[2].second, "a|2.5|True");

    EXPECT_THROW(VantorFrameworkLog::Info(std::nullopt, 1), VantorFrameworkException);
    try {
        // The cast gives the null the list's pointer type, so this tests a missing list and not a
        // single null argument.
        VantorFrameworkLog::Info("{0}", static_cast<const std::vector<FormatArg>*>(nullptr));
        FAIL();
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "Args is invalid.");
    }
    // An empty list is accepted where a null one is refused.
    std::vector<FormatArg> none;
    VantorFrameworkLog::Info("no args", &none);
    EXPECT_EQ(helper->lines.back().second, "no args");
}

TEST_F(FrameworkLogTest, DefaultHelperWritesToTheEngineLogAndRefusesAnAbsentMessage) {
    TestSupport::LogCapture engineLog;
    VantorFrameworkLog::SetLogHelper(std::make_shared<DefaultLogHelper>());
    VantorFrameworkLog::Warning("low {0}", 3);
    ASSERT_EQ(engineLog.Lines().size(), 1u);
    EXPECT_EQ(engineLog.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(engineLog.Lines()[0].text, "low 3");
    // The refusal comes as NullReferenceError, not as the VantorFrameworkException used for an
    // absent format.
    EXPECT_THROW(VantorFrameworkLog::Info(FormatArg()), NullReferenceError);
    // The engine switch silences framework lines too.
    Engine::Log::SetEnabled(false);
    VantorFrameworkLog::Info("GI Init Start");
    // The switch is global, so it goes back on before the check.
    Engine::Log::SetEnabled(true);
    // Still only the "low 3" line: neither the refused message nor the muted one was written.
    EXPECT_EQ(engineLog.Lines().size(), 1u);
}

TEST(CompositeFormatTest, PlaceholdersSpecifiersAndErrors) {
    struct Case { const char* format; std::vector<FormatArg> args; const char* expected; };
    // Float arguments print up to seven significant digits, so 1/3 becomes 0.3333333. Fixed
    // formats round the written digits: 1.005f is stored slightly below 1.005 yet gives 1.01. A
    // value that rounds to zero loses its minus sign, as -0.001f does. In {0,4} the text is padded
    // on the left to four characters, and a negative width pads on the right.
    const Case cases[] = {
        {"{0}", {0.8f}, "0.8"},
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {-1.0f}, "-1"},
        {"{0}", {1.0f / 3.0f}, "0.3333333"},
        {"{0}", {1e20f}, "1E+20"},
        {"{0}", {0.1}, "0.1"},
        {"{0:f2}", {3.14159f}, "3.14"},
        {"{0:F2}", {-0.001f}, "0.00"},
        // Amounts round half away from zero on the digits they are written
        // with, as players read them (not half to even on the binary value).
        {"{0:F2}", {0.125f}, "0.13"},
        {"{0:f2}", {-0.125f}, "-0.13"},
        {"{0:F2}", {1.005f}, "1.01"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F2}", {9.995f}, "10.00"},
        {"{0:F2}", {0.004f}, "0.00"},
        {"{0:F2}", {0.1f + 0.2f}, "0.30"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F2}", {12}, "12.00"},
        {"{0:N2}", {1234.565}, "1,234.57"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:F2}", {1e20f}, "100000000000000000000.00"},
        {"{0:D3}", {7}, "007"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:0.00}", {2.5}, "2.50"},
        {"{0:0.##}", {2.5}, "2.5"},
        {"{0:X}", {255}, "FF"},
        {"[{0,4}][{1,-3}]", {7, "a"}, "[   7][a  ]"},
        {"{{literal}} {0}", {true}, "{literal} True"},
        {"{1}{0}", {"b", "a"}, "ab"},
        {"", {1}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormat(c.format, c.args.data(), c.args.size()), c.expected) << c.format;
    }
    FormatArg one[] = {1};
    // With one argument only index 0 exists, so {1} is out of range; the others are an unclosed
    // brace, a stray one, an index that is no number and a malformed specifier.
    for (const char* bad : {"{1}", "{0", "}", "{x}", "{0:F2x}"}) {
        EXPECT_THROW(CompositeFormat(bad, one, 1), FormatError) << bad;
    }
    EXPECT_THROW(Utility::String::Format(std::nullopt, 1), VantorFrameworkException);
    EXPECT_EQ(Utility::String::Format("", 1), "");  // empty is a valid format
}

TEST(FrameworkExceptionTest, InnerErrorIsKeptAndPrintLogsTheInnermost) {
    TestSupport::LogCapture engineLog;
    VantorFrameworkLog::SetLogHelper(std::make_shared<DefaultLogHelper>());
    // Keeps the outer exception alive after its handler ends, so it can be printed below.
    std::exception_ptr wrapped;
    try {
        try {
            throw std::out_of_range("index 9");
        } catch (...) {
            throw VantorFrameworkException("SendEvent Exception", std::current_exception());
        }
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "SendEvent Exception");
        ASSERT_TRUE(e.Inner());
        EXPECT_THROW(std::rethrow_exception(e.Inner()), std::out_of_range);
        wrapped = std::current_exception();
    }
    Utility::Exception::Print(wrapped);
    ASSERT_EQ(engineLog.Lines().size(), 1u);
    // rfind with position 0 is a prefix test: the line must start with the inner error's text, and
    // whatever follows the newline is left open.
    EXPECT_EQ(engineLog.Lines()[0].text.rfind("index 9\n", 0), 0u);
    VantorFrameworkLog::SetLogHelper(nullptr);
}

}  // namespace
