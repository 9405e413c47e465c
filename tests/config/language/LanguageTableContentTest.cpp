// The shipped language table: every row complete in all ten languages, keys
// unique, the placeholders of each translation the same as the English text's,
// the keys the game asks for present, and the packed copy the same as the source.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LanguageTestSupport.h"
#include "config/language/FontDefine.h"
#include "config/language/Language.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/tables/ConfigReader.h"
#include "config/tables/CsvTable.h"
#include "engine/media/Font.h"
#include "support/LogCapture.h"

namespace {

using Vantor::CsvTable;

// Cells by position, as they stand in the file: rows[r][c] belongs to header[c], and a row may be
// shorter or longer than the header.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Splits the file with CsvTable alone and not through LanguageConfig, because the loader drops
// repeated keys and reads missing cells as empty, which would hide the very mistakes these tests
// look for.
Table ReadSource() {
    Table table;
    const std::string text = Vantor::ConfigReader::ReadTextRegular(LanguageTest::ReadWholeFile(LanguageTest::LanguageTableSource()));
    const auto lines = CsvTable::Lines(text);
    // An empty file gives an empty table instead of reading lines[0]; the header comparison then
    // reports it.
    if (lines.empty()) return table;
    table.header = CsvTable::Cells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) table.rows.push_back(CsvTable::Cells(lines[i]));
    return table;
}

// The "{0}", "{1:D2}" ... of a text, sorted.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches "{0}" and "{1:D2}" but not "{name}": digits are required, then optionally a colon
    // with letters or digits. Being static, it is compiled once for all cells.
    static const std::regex placeholder(R"(\{[0-9]+(:[A-Za-z0-9]+)?\})");
    // A multiset ignores the order but keeps repeats: a translation may swap "{0}" and "{1}", but
    // using "{0}" once where English has it twice is a difference.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LanguageTableContent, EveryRowHasAllTenTranslations) {
    const Table table = ReadSource();
    const auto& languages = Vantor::Language::Instance().GetLanguageConfig();
    std::vector<std::string> expectedHeader = {"key", "type"};
    expectedHeader.insert(expectedHeader.end(), languages.begin(), languages.end());
    // Fatal and order-sensitive, since the columns are addressed by index from here on.
    ASSERT_EQ(table.header, expectedHeader);
    // A lower bound, so that a table cut short cannot pass merely because its few rows are right.
    ASSERT_GE(table.rows.size(), 40u);

    // Columns 0 and 1 are "key" and "type", then come Finnish at 2 and English at 3. The next line
    // fails if the order ever changes.
    const size_t english = 3;
    ASSERT_EQ(table.header[english], "English");
    std::set<std::string> keys;
    for (const auto& row : table.rows) {
        ASSERT_FALSE(row.empty());
        SCOPED_TRACE(row[0]);
        // Fatal, because the loop below uses one index for both row and header and also reads
        // row[english].
        ASSERT_EQ(row.size(), table.header.size()) << "one cell per column";
        // insert() returns false in .second when the key is already in the set, so the failure
        // falls on the repeat and not on the first row.
        EXPECT_TRUE(keys.insert(row[0]).second) << "key repeated";
        // Texts, and the names of sprites drawn for each language (its atlas).
        EXPECT_TRUE(row[1] == "Text" || row[1] == "Sprite") << row[1];
        for (size_t c = 0; c < row.size(); ++c) {
            SCOPED_TRACE(table.header[c]);
            EXPECT_FALSE(row[c].empty());
            EXPECT_EQ(row[c], std::string(Vantor::TextConversion::Trim(row[c]))) << "no spaces around a cell";
            // Key and type hold no translations, so placeholders are compared from column 2 on.
            // English itself is then compared with itself and passes.
            if (c >= 2) {
                EXPECT_EQ(Placeholders(row[c]), Placeholders(row[english])) << row[c];
            }
        }
    }
}

TEST(LanguageTableContent, HoldsTheKeysTheGameAsksFor) {
    const Table table = ReadSource();
    std::set<std::string> keys;
    for (const auto& row : table.rows) keys.insert(row.front());
    // A missing key would otherwise go unnoticed: the manager answers an unknown key with nullopt
    // and logs nothing.
    const std::vector<std::string> required = {
        "LanguageSymbol", "Alert-NoMoney", "Alert-NoAds", "Alert-NoObstacle", "PPConversionItem-Time",
        "PPConversionItem-Desc", "PPAchieve-Task1", "PPAchieve-Task2", "PPAchieve-Task3", "PPAchieve-Task4",
        "PPAchieve-Task5", "Success-Title", "Shop-Title", "Mystery-Title", "Setting-Title", "Wheel-Title",
        "Collect-Title", "Reward-Title", "Wallet-Title", "CashOut-Title", "Bind-Title", "Address-Title",
        "Sign-Title", "Task-Title", "Box-Title", "Puzzle-Title",
    };
    // Not fatal, so one run names every missing key.
    for (const std::string& key : required) EXPECT_TRUE(keys.contains(key)) << key;
}

TEST(LanguageTableContent, LoadsCleanlyInEveryLanguageFromThePackedBundle) {
    const Table table = ReadSource();
    const std::string packed = Vantor::ConfigReader::Instance().ReadByAssetBundles("config", "Assets/Config/Language.csv");
    // The source passes through ReadTextRegular first, so what is compared is the text after that
    // step and not the raw bytes of the file.
    EXPECT_EQ(packed, Vantor::ConfigReader::ReadTextRegular(LanguageTest::ReadWholeFile(LanguageTest::LanguageTableSource())));

    LanguageTest::DeviceLanguage device("English");
    for (const std::string& language : Vantor::Language::Instance().GetLanguageConfig()) {
        SCOPED_TRACE(language);
        TestSupport::LogCapture log;
        device.Set(language);
        Vantor::LanguageConfig::Load();
        // No line of any level is allowed, so even the warning for a single empty cell fails the
        // language.
        EXPECT_EQ(log.Lines().size(), 0u);
        // The loader keeps one entry for each distinct key, so an equal count means that no row
        // was lost.
        EXPECT_EQ(Vantor::LanguageConfig::Count(), table.rows.size());
    }
}

// The code points of a UTF-8 text (the table is valid UTF-8: checked here too).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
        // is 3 and 11110xxx is 4. 0xC3 >> 5 is 0x6, so two bytes. Anything else, such as a
        // continuation byte in first place, gives 0.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A length of 0 would keep the loop on the same byte forever, and a sequence cut off by
        // the end of the text would make the inner loop read past it. Both end the decoding with
        // the points found so far.
        if (length == 0 || i + length > text.size()) {
            ADD_FAILURE() << "not UTF-8 at byte " << i << " of " << text;
            return points;
        }
        // The mask removes the length bits: 0x7F >> 2 is 0x1F for two bytes. "ä" is C3 A4: 0xC3 &
        // 0x1F is 3, then (3 << 6) | 0x24 gives 0xE4.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Every character of a language's column is drawn by its label font or by
// one of the built-in fallbacks, so no label shows empty boxes.
TEST(LanguageTableContent, LabelFontsDrawEveryCharacterOfTheirLanguage) {
    // SDL_ttf must be initialised before a font is opened, and TTF_Quit() comes after the loop,
    // when each column's fonts have been closed.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const Table table = ReadSource();
    using OpenFont = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
    // SDL_ttf reads from the font's own buffer while the font is open, so the Engine::Font has to
    // outlive the result. The argument 1 hands the SDL_RWops over to SDL_ttf to close. The size of
    // 16 has no bearing on which characters the font has.
    auto open = [](const Engine::Font& font) {
        SDL_RWops* data = SDL_RWFromConstMem(font.Bytes().data(), static_cast<int>(font.Bytes().size()));
        return OpenFont(TTF_OpenFontRW(data, 1, 16), &TTF_CloseFont);
    };
    for (size_t column = 2; column < table.header.size(); ++column) {
        const std::string& language = table.header[column];
        SCOPED_TRACE(language);
        // Owns the fonts whose buffers are read. It is declared before the opened fonts and so
        // destroyed after them.
        std::vector<std::shared_ptr<Engine::Font>> chain = {Vantor::FontDefine::FontFor(language)};
        for (auto& fallback : Engine::Font::BuiltInFallbacks()) chain.push_back(fallback);
        std::vector<OpenFont> fonts;
        for (const auto& font : chain) {
            ASSERT_NE(font, nullptr);
            fonts.push_back(open(*font));
            ASSERT_NE(fonts.back(), nullptr) << font->Name() << ": " << TTF_GetError();
        }
        // A set counts each character once however often it occurs, and its first element is the
        // lowest code point, which the message prints.
        std::set<char32_t> missing;
        for (const auto& row : table.rows) {
            for (char32_t point : CodePoints(row.at(column))) {
                bool drawn = false;
                // One font in the chain is enough; after a hit the || skips the lookup in the
                // rest.
                for (const OpenFont& font : fonts) drawn = drawn || TTF_GlyphIsProvided32(font.get(), point) != 0;
                if (!drawn) missing.insert(point);
            }
        }
        EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, first U+" << std::hex
                                     << static_cast<uint32_t>(missing.empty() ? 0 : *missing.begin());
    }
    TTF_Quit();
}

}  // namespace
