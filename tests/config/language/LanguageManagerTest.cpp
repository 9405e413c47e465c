// Texts and sprite names by key in the current language: the language
// choice with its fallback, the fonts, the row rules and the broken tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LanguageTestSupport.h"
#include "config/assets/AssetsManager.h"
#include "config/language/FontDefine.h"
#include "engine/assets/AssetBundle.h"
#include "config/language/Language.h"
#include "config/language/LanguageChangedEvent.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/tables/ConfigReader.h"
#include "engine/media/Font.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/VantorFrameworkException.h"
#include "framework/events/EventHandler.h"
#include "framework/events/IEventLoop.h"
#include "support/LogCapture.h"

namespace {

using Vantor::LanguageConfig;
using Vantor::LanguageManager;

// Keeps only the texts logged at one level, in the order they were captured, so a test can compare
// number, order and wording in a single EXPECT_EQ.
std::vector<std::string> Lines(const TestSupport::LogCapture& log, Engine::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.level == level) lines.push_back(line.text);
    }
    return lines;
}

// The order counts as well as the names: the content test expects the table's columns after "key"
// and "type" to follow this same list.
TEST(Language, TenLanguagesInTheirOrder) {
    EXPECT_EQ(Vantor::Language::Instance().GetLanguageConfig(),
              (std::vector<std::string>{"Finnish", "English", "Russian", "Japanese", "German", "French", "Indonesian",
                                        "Korean", "Spanish", "Thai"}));
}

// Each case sets the device language, reloads the table and compares every row with an independent
// parse of the source file. The column and the font are checked apart, since several languages
// share one font.
TEST(LanguageManager, DeviceLanguageChoosesTheColumnAndTheFont) {
    struct Case {
        const char* device;
        const char* column;
        const char* font;
    };
    // "Portuguese" and "Unknown" are not among the ten languages, so both fall back to the Finnish
    // column and its font. German and Korean keep their own column but also use Arial.ttf.
    const std::vector<Case> cases = {
        {"Portuguese", "Finnish", "Arial.ttf"},    {"English", "English", "FZHPJW"},
        {"German", "German", "Arial.ttf"},         {"Japanese", "Japanese", "SUNRIZE"},
        {"Russian", "Russian", "Kremlin Kommisar"}, {"Thai", "Thai", "tahomo"},
        {"Korean", "Korean", "Arial.ttf"},         {"Unknown", "Finnish", "Arial.ttf"},
        {"Finnish", "Finnish", "Arial.ttf"},
    };
    // The table as written, to compare the texts the manager hands out.
    const auto rows = Vantor::ConfigReader::Instance().ParseCsvContent(
        Vantor::ConfigReader::ReadTextRegular(LanguageTest::ReadWholeFile(LanguageTest::LanguageTableSource())));
    // With no rows the loop below would compare nothing and the test would still pass.
    ASSERT_FALSE(rows.empty());

    // One override serves all cases and is changed with Set(). Its destructor clears it, also when
    // an ASSERT leaves the test early.
    LanguageTest::DeviceLanguage device("English");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // A new capture for each case, so the counts below belong to this language alone.
        TestSupport::LogCapture log;
        device.Set(c.device);
        EXPECT_EQ(LanguageManager::Instance().CurLanguage(), c.column);
        // Has to follow device.Set(): CurLanguage() changes with the device at once, but the texts
        // compared below are the ones this call loads for the new column.
        LanguageConfig::Load();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        for (const auto& row : rows) {
            // The row's type decides which getter may be asked; the wrong one throws, as
            // TextAndSpriteByTypeAndKey shows.
            if (row.at("type") == "Sprite") {
                EXPECT_EQ(LanguageManager::Instance().GetSprite(row.at("key")), row.at(c.column)) << row.at("key");
                continue;
            }
            ASSERT_EQ(row.at("type"), "Text");
            EXPECT_EQ(LanguageManager::Instance().GetText(row.at("key")), row.at(c.column)) << row.at("key");
        }

        std::shared_ptr<Engine::Font> font = Vantor::FontDefine::CurrentFont();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Name(), c.font);
        // Checks the data behind the name too: a font with the right name but without font file
        // contents would pass the comparison above.
        const auto& bytes = font->Bytes();
        EXPECT_TRUE(Engine::Font::LooksLikeFontFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        // Counted again because the font is looked up after the first count, and a failed lookup
        // would be logged only now.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "every font is found";
    }
    // Bundle fonts are loaded once and kept.
    EXPECT_EQ(Vantor::FontDefine::English(), Vantor::FontDefine::FontFor("English"));
    // German has no bundle font of its own, so it must get the very object that BuiltIn() hands
    // out, not a second font with the same name.
    EXPECT_EQ(Vantor::FontDefine::FontFor("German"), Engine::Font::BuiltIn("Arial.ttf"));
}

// A font file ships once, whatever names it goes by, and is held in memory
// once: fonts with the same bytes read the same buffer, and no two font files
// of the content are the same.
TEST(Language, EachFontFileShipsOnceAndIsReadIntoOneBuffer) {
    // Lives for the whole test, so the last check covers the font lookups and the bundle reads
    // alike.
    TestSupport::LogCapture log;
    std::vector<std::shared_ptr<Engine::Font>> fonts;
    for (const std::string& language : Vantor::Language::Instance().GetLanguageConfig()) {
        fonts.push_back(Vantor::FontDefine::FontFor(language));
    }
    for (const char* builtIn : {"Arial.ttf", "Fallback.ttf"}) fonts.push_back(Engine::Font::BuiltIn(builtIn));
    for (const auto& a : fonts) {
        ASSERT_NE(a, nullptr);
        for (const auto& b : fonts) {
            // Bytes() is compared by content and SharedBytes() by buffer. Two languages with one
            // font pass trivially; the case that matters is two differently named fonts with equal
            // contents, which must not hold two copies.
            if (a->Bytes() == b->Bytes()) {
                EXPECT_EQ(a->SharedBytes(), b->SharedBytes()) << a->Name() << " / " << b->Name();
            }
        }
    }
    // Sharing a buffer must not cost a font its name: each language's font still reports the name
    // declared for it in FontDefine.
    EXPECT_EQ(Vantor::FontDefine::FontFor("Russian")->Name(), Vantor::FontDefine::RussianName);
    EXPECT_EQ(Vantor::FontDefine::FontFor("Japanese")->Name(), Vantor::FontDefine::JapaneseName);

    std::vector<std::vector<uint8_t>> files;
    auto bundle = Vantor::AssetsManager::Instance().LoadAssetBundle(Vantor::FontDefine::kBundle);
    ASSERT_NE(bundle, nullptr);
    for (const std::string& entry : bundle->EntryNames()) {
        // The suffix is compared case-sensitively, so a font entry has to end in lower-case ".ttf"
        // to take part in the comparison.
        if (entry.ends_with(".ttf")) files.push_back(*bundle->ReadBytes(entry));
    }
    for (const char* builtIn : {"Arial.ttf", "Fallback.ttf"}) files.push_back(Engine::Font::BuiltIn(builtIn)->Bytes());
    // Starting j at i + 1 compares each pair once and never a file with itself: four files give
    // six comparisons.
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j) {
            EXPECT_NE(files[i], files[j]) << "font files " << i << " and " << j;
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// For tests that load their own table text. The loaded table is shared by the whole process, so
// the destructor replaces it before the next test; the log member is still alive at that point.
class LanguageRows : public ::testing::Test {
protected:
    ~LanguageRows() override { LanguageConfig::Load("", "English"); }
    TestSupport::LogCapture log;
};

TEST_F(LanguageRows, TextAndSpriteByTypeAndKey) {
    // The column is found by its title, not its position: "Finnish" is the fourth title here, so
    // "hello" gives "Hei" and not the "Hello" beside it.
    LanguageConfig::Load(
        "key,type,English,Finnish\n"
        "hello,Text,Hello,Hei\n"
        "icon,Sprite,icon_en,icon_fi\n"
        "blank,,Nothing,Ei mitään\n",
        "Finnish");
    const LanguageManager& m = LanguageManager::Instance();
    EXPECT_EQ(m.GetText("hello"), "Hei");
    EXPECT_EQ(m.GetSprite("icon"), "icon_fi");
    // An empty type gives nothing either way; so does an unknown key.
    EXPECT_EQ(m.GetText("blank"), std::nullopt);
    EXPECT_EQ(m.GetSprite("blank"), std::nullopt);
    EXPECT_EQ(m.GetText("nope"), std::nullopt);
    EXPECT_EQ(m.GetSprite("nope"), std::nullopt);

    // Asking for the wrong kind is treated differently from an unknown key: the row exists with
    // another type, so the getter throws instead of returning nullopt.
    struct Wrong {
        bool askText;
        const char* key;
        const char* message;
    };
    for (const Wrong& w : {Wrong{true, "icon", "非Text类型"}, Wrong{false, "hello", "非Sprite类型"}}) {
        SCOPED_TRACE(w.key);
        try {
            (void)(w.askText ? m.GetText(w.key) : m.GetSprite(w.key));
            // Reached only if nothing was thrown. The failure is not fatal, so the other case
            // still runs.
            ADD_FAILURE() << "no error";
        } catch (const Vantor::VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), w.message);
        }
    }
    // Covers the load and all the lookups above: neither a nullopt answer nor a thrown error
    // leaves a line in the log.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(LanguageRows, EmptyCellGivesEmptyTextWithOneWarningPerRow) {
    // The text begins with a UTF-8 byte order mark and ends its lines with CR LF. Left in place,
    // the mark would become part of the "key" title, and the CR would turn the type of "short"
    // into "Text\r", so GetText("short") could not give an empty text.
    LanguageConfig::Load(
        "\xEF\xBB\xBFkey,type,English,Finnish\r\n"
        "gap,Text,,Aukko\r\n"
        "short,Text\r\n"
        "keyOnly\r\n"
        "full,Text,Full,Täysi\r\n",
        "English");
    const LanguageManager& m = LanguageManager::Instance();
    EXPECT_EQ(m.GetText("gap"), "");
    EXPECT_EQ(m.GetText("short"), "");      // a short row reads its missing cells as empty
    EXPECT_EQ(m.GetText("keyOnly"), std::nullopt);  // ... its type too
    EXPECT_EQ(m.GetText("full"), "Full");
    // The three rows are "gap", "short" and "keyOnly"; "full" has its English cell and adds none.
    // "keyOnly" is counted although its lookup gives nullopt for want of a type.
    EXPECT_EQ(Lines(log, Engine::LogLevel::Warning), std::vector<std::string>(3, "not found cur lanage config"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LanguageRows, DuplicateKeyKeepsItsFirstRowAndTheRestOfTheTable) {
    LanguageConfig::Load(
        "key,type,English\n"
        "a,Text,first\n"
        "b,Text,bee\n"
        "a,Text,second\n"
        "c,Text,sea\n"
        "a,Text,third\n"
        "b,Text,again\n"
        "d,Text,dee\n",
        "English");
    // One error for each repeated row, in table order: the second "a", the third "a", then the
    // second "b". A key repeated twice is therefore reported twice.
    EXPECT_EQ(Lines(log, Engine::LogLevel::Error),
              (std::vector<std::string>{"language表包含重复key:   a", "language表包含重复key:   a",
                                        "language表包含重复key:   b"}));
    const LanguageManager& m = LanguageManager::Instance();
    EXPECT_EQ(m.GetText("a"), "first");
    EXPECT_EQ(m.GetText("b"), "bee");
    EXPECT_EQ(m.GetText("c"), "sea");
    EXPECT_EQ(m.GetText("d"), "dee");
    // Seven rows less three repeats leave four. "d" stands after the last repeat, so finding it
    // shows that loading goes on past duplicates.
    EXPECT_EQ(LanguageConfig::Count(), 4u);
}

TEST_F(LanguageRows, BrokenTableIsLoggedAndLeavesTheTableEmpty) {
    // errorStart is only the beginning of the message. The two title cases compare just the common
    // part, leaving the detail after it open.
    struct Case {
        const char* name;
        const char* text;
        const char* errorStart;
    };
    const std::vector<Case> cases = {
        {"no column for the language", "key,type,Finnish\nk,Text,Hei\n", "language table not loaded: 配置表解析错误"},
        {"no type column", "key,English\nk,Hello\n", "language table not loaded: 配置表解析错误"},
        {"repeated title", "key,type,English,English\nk,Text,a,b\n", "language table not loaded"},
        {"empty title", "key,type,English,\nk,Text,a,\n", "language table not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads a good row first, so a count of zero after the broken table proves that the old
        // rows were dropped and not kept.
        LanguageConfig::Load("key,type,English\nold,Text,Old\n", "English");
        ASSERT_EQ(LanguageConfig::Count(), 1u);
        // Clears what the good load may have logged; the single error counted below must come from
        // the broken table.
        log.Clear();
        LanguageConfig::Load(c.text, "English");
        EXPECT_EQ(LanguageConfig::Count(), 0u);
        const auto errors = Lines(log, Engine::LogLevel::Error);
        // Fatal, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(c.errorStart)) << errors[0];
    }
}

class LanguageEvents : public FrameworkTest::FrameworkFixture {};

TEST_F(LanguageEvents, ChangedEventIsSentAtOnceThroughTheCurrentScene) {
    // The handler holds a reference to this local, so events may be sent only while the test body
    // runs.
    std::vector<std::pair<std::string, bool>> received;
    Vantor::GI::EventCtrl()->AddEvent(std::type_index(typeid(Vantor::LanguageChangedEvent)),
                                      Vantor::EventHandler::For<Vantor::LanguageChangedEvent>(
                                          [&](Vantor::LanguageChangedEvent& e) { received.emplace_back(e.eLanguage, e.isInit); }));
    LanguageManager::Instance().SendChangedEvent("German", true);
    LanguageManager::Instance().SendChangedEvent("Thai", false);
    // Compared before any frame is stepped, which proves that the handler ran inside
    // SendChangedEvent(). The second argument arrives as isInit.
    EXPECT_EQ(received, (std::vector<std::pair<std::string, bool>>{{"German", true}, {"Thai", false}}));
    // A queued copy would be delivered during this frame and raise the count above two.
    Frame();
    EXPECT_EQ(received.size(), 2u) << "nothing was queued for later";
}

}  // namespace
