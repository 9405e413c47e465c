// Labels that fit their rect: best-fit sizes in steps, whole numbers
// shortened when even the smallest size is too wide, lines broken inside
// texts written without spaces, and texts cut into runs of the font that
// has each character (with the fallback chain) and into pieces of one
// colour and one font.

#include <fstream>
#include <iterator>
#include <set>

#include "UiTestSupport.h"
#include "engine/media/Font.h"
#include "engine/media/FontFallback.h"
#include "engine/ui/ShortNumber.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Utf8.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

std::shared_ptr<Font> SystemFont(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::FromBytes(name, std::move(bytes));
}

class TextFitTest : public UiFixture {
protected:
    ~TextFitTest() override {
        TextLabel::SetFontResolver({});
        FontFallback::ResetChain();
    }
    // A label of `size` layout units with the estimate's widths (no font):
    // 0.55 x the font size a letter, 0.3 for narrow marks, 1.0 for wide ones.
    Text* Label(Vec2 size, float fontSize, bool wrap = false) {
        Entity* root = MakeCanvas("UICanvas");
        Entity* e = Entity::Create("label", root, true);
        e->GetRect()->SizeDelta(size);
        auto* label = e->AddComponent<Text>();
        label->FontSize(fontSize);
        label->Wrap(wrap);
        return label;
    }
    static std::vector<std::string> Lines(const TextLabel& label) {
        std::vector<std::string> lines;
        const std::string plain = label.Runs().plain;
        for (const TextLine& line : label.Layout().lines) lines.push_back(plain.substr(line.begin, line.end - line.begin));
        return lines;
    }
};

TEST_F(TextFitTest, LabelsShrinkInStepsToFitTheirRectAndShortenNumbersLast) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        float shownSize;
        const char* shown;
    };
    // At 40 a letter is 22 units wide; the steps are 36, 32, 28 and the minimum 24.
    const Case cases[] = {
        {"fits as set", "Claim", 200, 40, "Claim"},
        {"one step down", "Abholen", 140, 36, "Abholen"},
        {"several steps down", "Vervielfachen", 220, 32, "Vervielfachen"},
        {"a number shrinks first", "123456", 100, 28, "123456"},
        {"then it is shortened, at the largest size that fits", "1234567890", 100, 40, "1.23B"},
        {"to two digits when three are too many", "1234567890", 50, 24, "1.2B"},
        {"a word that fits nowhere stays whole at the minimum", "Moninkertaista", 100, 24, "Moninkertaista"},
        {"a negative number", "-45600", 75, 24, "-45.6K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* label = Label({c.width, 100}, 40);
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(label->ShownFontSize(), c.shownSize);
        EXPECT_EQ(label->ShownText(), c.shown);
        EXPECT_EQ(label->Runs().plain, c.shown) << "what is drawn";
        EXPECT_EQ(label->GetText(), c.text) << "the label keeps its text";
        EXPECT_FLOAT_EQ(label->MeasureStyle().size, c.shownSize);
        EXPECT_NEAR(label->PreferredWidth(), TextMeasure::EstimateWidth(40, 0, c.text), 1e-3f) << "at the set size";
    }

    // Its own minimum, best fit off, and a rect that grows back.
    Text* label = Label({100, 100}, 40);
    label->SetText("Vervielfachen");
    label->MinFontSize(34);
    EXPECT_FLOAT_EQ(label->ShownFontSize(), 34);
    label->BestFit(false);
    EXPECT_FLOAT_EQ(label->ShownFontSize(), 40);
    label->BestFit(true);
    label->GetEntity().GetRect()->SizeDelta({600, 100});
    EXPECT_FLOAT_EQ(label->ShownFontSize(), 40);
}

TEST_F(TextFitTest, WrappedLabelsShrinkUntilTheirLinesFitTheHeight) {
    // At 20: 11 units a letter, 6 a space, 24 a line; "aaaa bbbb cccc dddd"
    // makes two lines of 94 units in a 100-unit rect.
    Text* label = Label({100, 50}, 20, /*wrap=*/true);
    label->SetText("aaaa bbbb cccc dddd");
    EXPECT_FLOAT_EQ(label->ShownFontSize(), 20);
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));
    // 40 high: two lines need a line under 20 (size 16: 19.2 a line).
    label->GetEntity().GetRect()->SizeDelta({100, 40});
    EXPECT_FLOAT_EQ(label->ShownFontSize(), 16);
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));
}

TEST_F(TextFitTest, TextsWithoutSpacesBreakBetweenCharactersButNotBeforeClosingMarks) {
    // Wide characters are 20 units at size 20: five to a 100-unit line.
    Text* label = Label({100, 400}, 20, /*wrap=*/true);
    label->SetText("あいうえお。かきくけこ（さ）");
    const std::vector<std::string> lines = Lines(*label);
    EXPECT_EQ(lines, (std::vector<std::string>{"あいうえ", "お。かきく", "けこ（さ）"}));
    for (const std::string& line : lines) {
        EXPECT_LE(TextMeasure::EstimateWidth(20, 0, line), 100.5f) << line;
    }
    // Words with spaces still break only at the spaces.
    label->SetText("Tap to drop the claw");
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"Tap to", "drop the", "claw"}));
}

TEST(ShortNumberTest, WholeNumbersReadInThreeOrTwoDigitsWithTheirUnit) {
    struct Case {
        const char* text;
        int digits;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"999", 3, std::nullopt},       {"1000", 3, "1K"},          {"1050", 3, "1.05K"},
        {"1200", 3, "1.2K"},            {"12345", 3, "12.3K"},      {"12345", 2, "12K"},
        {"999999", 3, "999K"},          {"4560000", 3, "4.56M"},    {"1234567890", 3, "1.23B"},
        {"1234567890", 2, "1.2B"},      {"2147483647", 3, "2.14B"}, {"5000000000000", 3, "5T"},
        {"-45600", 3, "-45.6K"},        {"12.5", 3, std::nullopt},  {"1 000", 3, std::nullopt},
        {"", 3, std::nullopt},          {"-", 3, std::nullopt},     {"x2", 3, std::nullopt},
        {"9999999999999999999", 3, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortNumber::Abbreviate(c.text, c.digits), c.shown) << c.text;
}

TEST(TextPiecesTest, ALineIsCutWhereTheColourOrTheFontChanges) {
    const std::vector<ColorRun> colors = {{0, 4, {1, 1, 1, 1}}, {4, 10, {1, 0, 0, 1}}};
    const std::vector<FontRun> fonts = {{0, 2, nullptr, true}, {2, 7, nullptr, true}, {7, 10, nullptr, true}};
    EXPECT_EQ(TextLayout::Pieces(0, 10, colors, fonts),
              (std::vector<TextPiece>{{0, 2, 0, 0}, {2, 4, 0, 1}, {4, 7, 1, 1}, {7, 10, 1, 2}}));
    // A line that starts and ends inside runs.
    EXPECT_EQ(TextLayout::Pieces(3, 8, colors, fonts),
              (std::vector<TextPiece>{{3, 4, 0, 1}, {4, 7, 1, 1}, {7, 8, 1, 2}}));
    EXPECT_TRUE(TextLayout::Pieces(5, 5, colors, fonts).empty());
}

TEST_F(TextFitTest, EachCharacterIsDrawnByTheFirstFontThatHasIt) {
    std::shared_ptr<Font> latin = SystemFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "latin");
    std::shared_ptr<Font> cjk = SystemFont("/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf", "cjk");
    std::shared_ptr<Font> thai = SystemFont("/usr/share/fonts/truetype/tlwg/Loma.ttf", "thai");
    if (!latin || !cjk || !thai) GTEST_SKIP() << "the Debian font packages are not installed";
    int cjkLoads = 0;
    FontFallback::SetChain({[&] { return latin; }, [&] { ++cjkLoads; return cjk; }, [&] { return thai; }});

    // A Latin text never reads the fonts it does not need.
    std::vector<FontRun> runs = TextMeasure::FontRuns(latin, "Level 12!");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font, latin);
    EXPECT_EQ(cjkLoads, 0);

    // Hangul in a Latin label comes from the CJK font; the space after it stays with it.
    const std::string korean = "레벨 OK";
    runs = TextMeasure::FontRuns(latin, korean);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].font, cjk);
    EXPECT_EQ(korean.substr(runs[0].begin, runs[0].end - runs[0].begin), "레벨 ");
    EXPECT_EQ(runs[1].font, latin);
    EXPECT_TRUE(runs[0].provided && runs[1].provided);
    EXPECT_EQ(cjkLoads, 1) << "loaded once";

    // A Thai word keeps its tone marks with its letters.
    const std::string thaiWord = "ไม่มี";
    runs = TextMeasure::FontRuns(latin, thaiWord);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font, thai);
    EXPECT_EQ(runs[0].end, thaiWord.size());

    // A character no font has is marked, and stays with the label's font.
    runs = TextMeasure::FontRuns(latin, "a\U000F0000b");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].provided);
    EXPECT_EQ(runs[0].font, latin);

    // The measure follows the runs: Hangul measured in the font that draws it.
    TextStyle style;
    style.font = latin;
    style.size = 40;
    EXPECT_GT(TextMeasure::Width(style, "레벨"), 1.5f * 40) << "two wide glyphs, not two boxes";
}

}  // namespace
