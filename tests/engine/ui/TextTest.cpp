// Labels: colour markup, preferred sizes by estimate and with a real font,
// and line breaking.

#include <fstream>
#include <iterator>

#include "UiTestSupport.h"
#include "engine/media/Font.h"
#include "engine/ui/TextLabel.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Checks how labels turn colour markup into plain text with coloured runs, how they report
// preferred sizes, and where they break lines. Markup is tested on RichText::Parse directly and
// then through the two label kinds. Sizes are first compared with exact numbers from the fontless
// estimate, then, if the system font is installed, by how real widths relate to each other. The
// font reaches a label through a static resolver that looks it up by name, which the fixture
// clears after each test.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{0xFB / 255.0f, 0xE4 / 255.0f, 0x48 / 255.0f, 1};

// Gives null when the file cannot be opened, which the caller turns into a skipped test instead of
// a failure.
std::shared_ptr<Font> DejaVu() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::FromBytes("DejaVuSans", std::move(bytes));
}

class TextTest : public UiFixture {
protected:
    ~TextTest() override { TextLabel::SetFontResolver({}); }
};

TEST_F(TextTest, ColourTagsBecomeRuns) {
    struct Case {
        const char* text;
        std::string plain;
        // Run offsets count in the plain text, end exclusive. "You have collect " is 17 long and
        // "$1.50" is 5, so the gold run is 17 to 22 although the tag itself takes up more of the
        // source.
        std::vector<ColorRun> runs;
    };
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 0x80 / 255.0f};
    // Colours nest: closing the blue tag goes back to red, not to white. Neighbouring text of
    // equal colour is one run, so removed tags and the bad colour leave no split, and an empty
    // text has no run at all.
    const Case cases[] = {
        {"plain", "plain", {{0, 5, kWhite}}},
        {"You have collect <color=#FBE448>$1.50</color> please", "You have collect $1.50 please",
         {{0, 17, kWhite}, {17, 22, kGold}, {22, 29, kWhite}}},
        {"<color=red>a<color=#0000ff80>b</color>c</color>d", "abcd",
         {{0, 1, red}, {1, 2, halfBlue}, {2, 3, red}, {3, 4, kWhite}}},
        {"<b>bold</b> <size=40>big</size>", "bold big", {{0, 8, kWhite}}},       // other tags removed
        {"1 < 2 and <3 or a<>b", "1 < 2 and <3 or a<>b", {{0, 20, kWhite}}},    // not tags
        {"</color>x<color=\"#FF0000\">y", "xy", {{0, 1, kWhite}, {1, 2, red}}}, // stray close, quoted, unclosed
        {"<color=#nothex>z</color>!", "z!", {{0, 2, kWhite}}},                  // bad colour keeps the current one
        {"", "", {}},
    };
    for (const Case& c : cases) {
        RichTextResult r = RichText::Parse(c.text, kWhite);
        EXPECT_EQ(r.plain, c.plain) << c.text;
        EXPECT_EQ(r.runs, c.runs) << c.text;
    }
    // A fading label fades its coloured words too.
    RichTextResult faded = RichText::Parse("<color=#FBE448>x</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(faded.runs.size(), 1u);
    // The tag names no alpha, so the 0.5 has to come from the label's base colour.
    EXPECT_FLOAT_EQ(faded.runs[0].color.a, 0.5f);
}

TEST_F(TextTest, BasicLabelsCanShowTagsAsText) {
    Entity* root = MakeCanvas("UICanvas");
    auto* basic = Entity::Create("info", root, true)->AddComponent<Text>();
    auto* styled = Entity::Create("title", root, true)->AddComponent<StyledText>();
    for (TextLabel* label : {static_cast<TextLabel*>(basic), static_cast<TextLabel*>(styled)}) {
        label->SetText("<color=#FBE448>Gold</color>");
        // Switched off after the text is set, so the flag must also take effect on text the label
        // already holds.
        label->RichTextEnabled(false);
    }
    EXPECT_EQ(basic->Runs().plain, "<color=#FBE448>Gold</color>");
    EXPECT_EQ(styled->Runs().plain, "Gold");  // the styled kind always parses
    EXPECT_FALSE(basic->RaycastTarget());
}

TEST_F(TextTest, PreferredWidthGrowsWithTheTextByEstimateAndWithAFont) {
    Entity* root = MakeCanvas("UICanvas");
    auto* label = Entity::Create("info", root, true)->AddComponent<Text>();
    label->FontSize(40);

    // Without a font: the documented estimate, the same everywhere.
    label->GetEntity().GetRect()->SizeDelta({1000, 100});
    label->SetText("Cash");
    // 22 units a letter at size 40, so 88 for the word; the space in the next text adds 12 and
    // makes 100.
    EXPECT_NEAR(label->PreferredWidth(), 40 * 0.55f * 4, 1e-3f);
    label->SetText("Ca sh");
    EXPECT_NEAR(label->PreferredWidth(), 40 * (0.55f * 4 + 0.3f), 1e-3f);
    label->SetText("<color=#FBE448>Cash</color> money\nx");  // tags take no room; the widest line counts
    EXPECT_NEAR(label->PreferredWidth(), 40 * (0.55f * 9 + 0.3f), 1e-3f);
    // Two lines at 1.2 times the font size, 48 each.
    EXPECT_NEAR(label->PreferredHeight(), 2 * 48, 1e-3f);
    auto* styled = Entity::Create("title", root, true)->AddComponent<StyledText>();
    styled->FontSize(40);
    styled->SetText("Cash");
    styled->CharacterSpacing(5);
    // The spacing is counted after every letter, the last included: 88 + 4 x 5 = 108.
    EXPECT_NEAR(styled->PreferredWidth(), 40 * 0.55f * 4 + 4 * 5, 1e-3f);

    std::shared_ptr<Font> font = DejaVu();
    // Skipping leaves the test here, after the estimate checks have already run.
    if (!font) GTEST_SKIP() << "DejaVu fonts are not installed";
    TextLabel::SetFontResolver([&](const std::string& name) { return name == "DejaVuSans" ? font : nullptr; });
    label->FontName("DejaVuSans");
    float last = 0;
    // Each text extends the one before it, so the width must grow strictly, starting above 0.
    for (const char* text : {"i", "ii", "iiW", "iiW later please", "iiW later please, mismatching!"}) {
        label->SetText(text);
        const float w = label->PreferredWidth();
        EXPECT_GT(w, last) << text;
        last = w;
    }
    label->SetText("WWWW");
    const float wide = label->PreferredWidth();
    label->SetText("iiii");
    EXPECT_GT(wide, 2 * label->PreferredWidth());  // real glyph widths, not a per-character guess
    label->FontSize(80);
    label->SetText("WWWW");
    EXPECT_NEAR(label->PreferredWidth(), 2 * wide, 0.1f * wide);
}

TEST_F(TextTest, LinesBreakAtTheRectWidthBetweenWords) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* obj = Entity::Create("contentText", root, true);
    auto* label = obj->AddComponent<Text>();
    label->FontSize(20);  // 11 units a letter, 6 a space, 24 a line
    label->BestFit(false);  // the text overflows its rect on purpose: this is about the breaks
    label->SetText("aaaa bbbb cccc\n\ndddddddddddddddddddd e");
    // 8 x 11 + 6 = 94 fits in 100, while a third word would make 144. The 20 letters of the long
    // word need 220 and still stay whole on a line of their own.
    obj->GetRect()->SizeDelta({100, 50});  // two 4-letter words need 94
    TextLayoutResult layout = label->Layout();
    std::vector<std::string> lines;
    // The offsets refer to the plain text; cutting GetText with them works only because this text
    // has no tags.
    for (const TextLine& line : layout.lines) lines.push_back(label->GetText().substr(line.begin, line.end - line.begin));
    EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb", "cccc", "", "dddddddddddddddddddd", "e"}));
    EXPECT_NEAR(label->PreferredHeight(), 5 * 24, 1e-3f);
    label->LineSpacing(1.5f);
    EXPECT_NEAR(label->PreferredHeight(), 5 * 36, 1e-3f);
    label->Wrap(false);
    // Without wrapping only the two newlines split the text, and the blank line between them
    // counts.
    EXPECT_NEAR(label->PreferredHeight(), 3 * 36, 1e-3f);
    // The widest line is now the last: 21 letters and a space, 231 + 6 = 237.
    EXPECT_NEAR(label->PreferredWidth(), 20 * 0.55f * 21 + 20 * 0.3f, 1e-3f);
}

}  // namespace
