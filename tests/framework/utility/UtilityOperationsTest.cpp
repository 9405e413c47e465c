// The framework's free-standing text, list and chance helpers, as tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/UtilityOperations.h"
#include "UtilityTestSupport.h"

using namespace Vantor::Utility;
using Strings = std::vector<std::string>;

namespace {

// Runs the helpers over small tables of input and expected result, printing the input on most
// failures so that a bad row can be told apart. The tables also fix how each helper answers input
// it cannot use: ParseVector and ConvertPercent throw, Split_Trim returns no value, and
// SplitSubStringsAround hands back the whole text. The random test draws from the engine's shared
// generator, so it seeds that first.
TEST(UtilityOperationsTest, VectorsWriteAndReadBack) {
    EXPECT_EQ(BuildVector(std::vector<int>{3, -1, 20}), "[3|-1|20]");
    EXPECT_EQ(BuildVector(std::vector<int>{}), "[]");

    struct Good {
        const char* text;
        std::vector<int> values;
    };
    for (const Good& c : {Good{"[3|-1|20]", {3, -1, 20}}, Good{"  [12]\t", {12}}, Good{"[ 4 | +5 ]", {4, 5}}}) {
        EXPECT_EQ(ParseVector(c.text), c.values) << c.text;
    }
    // Too short or not in brackets: the framework's own error.
    for (const char* bad : {"[]", "[5]", "", "12|3", "[1|2", "(1|2)"}) {
        // The message is compared too, so a plain EXPECT_THROW would not do. "[]" is refused here
        // although BuildVector writes it for an empty list, so an empty list does not read back.
        try {
            ParseVector(bad);
            ADD_FAILURE() << bad;
        } catch (const Vantor::VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), "ParseVector Error") << bad;
        }
    }
    // A piece that is no integer fails as an integer parse does.
    for (const char* bad : {"[1|x]", "[1||2]", "[1.5|2]"}) EXPECT_THROW(ParseVector(bad), Vantor::FormatError) << bad;
    // Well-formed but beyond the int range, which gives a different error from a piece that is no
    // integer.
    EXPECT_THROW(ParseVector("[99999999999]"), std::overflow_error);
}

TEST(UtilityOperationsTest, SplittingTexts) {
    // Splits into five pieces, trims them and drops the two empty ones.
    EXPECT_EQ(Split_Trim(" a, b ,,c ,", ','), (Strings{"a", "b", "c"}));
    EXPECT_EQ(Split_Trim("one", ','), (Strings{"one"}));
    // When no piece survives the result is nullopt, not an empty list.
    EXPECT_EQ(Split_Trim(" , ,", ','), std::nullopt);
    EXPECT_EQ(Split_Trim("", ','), std::nullopt);

    struct Around {
        const char* text;
        Strings found;
    };
    const Around around[] = {
        {"<color=red>5</color> and <b>6</b>", {"color=red", "/color", "b", "/b"}},
        {"no pair here", {"no pair here"}},
        {"<open only", {"<open only"}},
        {"<>", {""}},
    };
    for (const Around& c : around) EXPECT_EQ(SplitSubStringsAround("<", ">", c.text), c.found) << c.text;
    // Once a pair is found, text outside the pairs is dropped, even an unclosed "{c".
    EXPECT_EQ(SplitSubStringsAround("{", "}", "{a}{b}x{c"), (Strings{"a", "b"}));
    EXPECT_EQ(SplitSubStringsAround("", "}", "a}"), (Strings{"a}"}));
}

TEST(UtilityOperationsTest, CsvLinesSplitOutsideQuotes) {
    struct Case {
        const char* line;
        Strings cells;
    };
    // Commas outside quotes, plus one, give the number of cells: "a,,b," has three and yields
    // four.
    const Case cases[] = {
        {"1,gold,2.5", {"1", "gold", "2.5"}},
        {R"(1,"Hello, miner",3)", {"1", "Hello, miner", "3"}},
        {R"("a","b")", {"a", R"("b")"}},  // the last cell is taken as it is
        {R"(x,"")", {"x", R"("")"}},
        {R"("",y)", {"", "y"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {R"(say "hi, there",z)", {R"(say "hi, there")", "z"}},  // quotes only stripped when they enclose the cell
    };
    for (const Case& c : cases) EXPECT_EQ(SplitOfCsv(c.line), c.cells) << c.line;
}

TEST(UtilityOperationsTest, PercentTexts) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"50%", 0.5f}, {" 12.5% ", 0.125f}, {"30", 0.3f}, {"", 0.0f}, {"  ", 0.0f}, {"-5%", -0.05f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ConvertPercent(c.text), c.value) << c.text;
    // Must exist before the failing call to catch its log line. One percent sign is removed, so
    // "5%%" is logged as "5%".
    UtilityTest::FrameworkLogCapture log;
    EXPECT_THROW(ConvertPercent("5%%"), Vantor::VantorFrameworkException);
    EXPECT_TRUE(log.Contains("Float.Parse异常, FloatText:5%"));
}

TEST(UtilityOperationsTest, DistinctRandomNumbers) {
    Engine::Random::Seed(11);
    std::vector<int> three = GetRandomNum(10, 20, 3);
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    EXPECT_TRUE(std::all_of(three.begin(), three.end(), [](int v) { return v >= 10 && v < 20; }));
    // Asking for more than the range holds returns the whole range in ascending order.
    EXPECT_EQ(GetRandomNum(0, 3, 5), (std::vector<int>{0, 1, 2}));

    const std::vector<int> exclude{1, 3};
    // Excluding 1 and 3 leaves exactly the three values asked for.
    EXPECT_EQ(GetRandomNum(0, 5, 3, exclude), (std::vector<int>{0, 2, 4}));
    for (int i = 0; i < 50; ++i) {
        std::vector<int> two = GetRandomNum(0, 5, 2, exclude);
        // ASSERT stops here, because the next line indexes both elements.
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        for (int v : two) EXPECT_TRUE(v == 0 || v == 2 || v == 4) << v;
    }
    EXPECT_TRUE(GetRandomNum(5, 5, 2).empty());

    int passes = 0;
    // 99 must already act as certain: a true 99 percent chance would pass 200 draws running only
    // about 13 times in 100.
    for (int i = 0; i < 200; ++i) passes += IsPassProbability(99) ? 1 : 0;
    EXPECT_EQ(passes, 200);
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(IsPassProbability(0));
}

}  // namespace
