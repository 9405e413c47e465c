// The table text format and its two row-by-row readers: the map form and the
// parser form, with the broken-table errors of each.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/tables/ConfigReader.h"
#include "config/tables/CsvTable.h"
#include "framework/VantorFrameworkException.h"
#include "support/LogCapture.h"

namespace {

using Vantor::CsvRow;
using Vantor::CsvTable;
using Vantor::ICsvLineContext;
using Vantor::ICsvParser;
using Vantor::VantorFrameworkException;

using Cells = std::vector<std::string>;

// Every row's cells in file order, as a parser sees them.
class CellsParser : public ICsvParser<Cells> {
public:
    // The titles to ask for are chosen by the test and need not be in the header. The error cases
    // rely on that.
    explicit CellsParser(Cells titles) : titles_(std::move(titles)) {}
    // Called for each data row. The cells come back in the order of the titles given, which is
    // file order only if the test lists them that way. Get() throws for a title or cell that is
    // not there, and nothing is caught here.
    Cells Parse(const ICsvLineContext& context) override {
        Cells cells;
        for (const std::string& title : titles_) cells.push_back(context.Get(title));
        return cells;
    }

private:
    Cells titles_;
};

TEST(CsvTable, SplitsLinesAndCellsWithoutQuotingOrTrimming) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cells> rows;  // the data rows' cells, as the parser form returns them
    };
    const std::string bom = "\xEF\xBB\xBF";
    // A line holding only a carriage return counts as empty, one with spaces does not. The quoted
    // comma makes three cells under two titles: "1, 2" and 3. The third is left out of the
    // expected row because the parser never asks for it.
    const std::vector<Case> cases = {
        {"plain", "a,b\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}},
        {"no final line feed", "a,b\n1,2", {{"1", "2"}}},
        {"carriage return before the line feed", "a,b\r\n1,2\r\n", {{"1", "2"}}},
        {"byte-order mark before the header", bom + "a,b\n1,2\n", {{"1", "2"}}},
        {"empty lines are skipped", "a,b\n\n1,2\n\r\n\n3,4\n", {{"1", "2"}, {"3", "4"}}},
        {"a line of spaces is a row", "a,b\n  ,x\n", {{"  ", "x"}}},
        {"cells keep their spaces", "a,b\n 1 , two \n", {{" 1 ", " two "}}},
        {"double quotes are plain characters", "a,b\n\"x,y\"\n", {{"\"x", "y\""}}},
        {"a quoted comma still splits", "a,b\n\"1,2\",3\n", {{"\"1", "2\""}}},
        {"a doubled quote stays doubled", "a,b\nsay \"\"hi\"\",z\n", {{"say \"\"hi\"\"", "z"}}},
        {"an empty first cell is still a row here", "a,b\n,2\n", {{"", "2"}}},
        {"a header alone has no rows", "a,b\n", {}},
        {"an empty text has no rows", "", {}},
        {"a byte-order mark alone has no rows", bom, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts without data rows never reach the parser, so asking for "a" and "b" is harmless
        // even where there is no header at all.
        CellsParser parser({"a", "b"});
        EXPECT_EQ(Vantor::ConfigReader::Instance().ParseCsvContent(c.text, parser), c.rows);
    }
}

TEST(CsvTable, TrailingCommaMakesAnEmptyLastCell) {
    // The number of cells is the number of commas plus one, so even an empty text gives one empty
    // cell. Skipping empty lines is therefore the job of the code that splits the text into lines.
    EXPECT_EQ(CsvTable::Cells("1,2,"), (Cells{"1", "2", ""}));
    EXPECT_EQ(CsvTable::Cells(""), (Cells{""}));
    EXPECT_EQ(CsvTable::Cells(",,"), (Cells{"", "", ""}));
}

TEST(CsvTable, MapFormDropsRowsWithoutFirstCellAndWarnsAboutExtraCells) {
    TestSupport::LogCapture log;
    // Five data rows go in and four come out. Only a truly empty first cell drops a row: the short
    // row "3" and the row that starts with spaces both stay.
    const std::vector<CsvRow> rows = Vantor::ConfigReader::Instance().ParseCsvContent(
        "id,name\n"
        "1,one\n"
        ",dropped\n"
        "2,two,extra\n"
        "3\n"
        "   ,spaces\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (CsvRow{{"id", "1"}, {"name", "one"}}));
    // The cell beyond the header is left out, the row is kept.
    EXPECT_EQ(rows[1], (CsvRow{{"id", "2"}, {"name", "two"}}));
    // A short row lacks the missing titles.
    EXPECT_EQ(rows[2], (CsvRow{{"id", "3"}}));
    // Spaces are not empty.
    EXPECT_EQ(rows[3], (CsvRow{{"id", "   "}, {"name", "spaces"}}));
    // The single warning belongs to the row with the extra cell. Dropping a row and accepting a
    // short one are silent.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "The table format error");
}

TEST(CsvTable, MapFormAcceptsAnEmptyTitleButNotARepeatedOne) {
    TestSupport::LogCapture log;
    // A header ending in a comma has an empty last title: accepted here.
    const std::vector<CsvRow> rows = CsvTable::ParseRows("id,\n1,x\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (CsvRow{{"id", "1"}, {"", "x"}}));

    // The repeated title fails when a row is turned into a map, because both cells would need the
    // same key.
    EXPECT_THROW(CsvTable::ParseRows("id,id\n1,2\n"), VantorFrameworkException);
    // Without a row there is no map to build, so nothing fails.
    EXPECT_TRUE(CsvTable::ParseRows("id,id\n").empty());
}

TEST(CsvTable, RecordFormsRefuseEmptyOrRepeatedTitlesWithNoMessage) {
    // A record with one described field, so that the field form can be run on the same headers as
    // the parser form.
    struct DescribedRecord {
        std::string a;
        static const Vantor::CsvFieldList<DescribedRecord>& CsvFields() {
            static const auto fields = Vantor::CsvFieldList<DescribedRecord>().Field("a", &DescribedRecord::a);
            return fields;
        }
    };
    // The first line is the header even when it is empty: it then has one empty title and is
    // refused, whereas empty lines further down are skipped. The last case shows that the titles
    // are checked before there is any row, unlike in the map form.
    const std::vector<std::pair<const char*, std::string>> headers = {
        {"trailing comma", "a,b,\n1,2,3\n"},
        {"empty title in the middle", "a,,b\n1,2,3\n"},
        {"repeated title", "a,b,a\n1,2,3\n"},
        {"empty header line", "\n1,2\n"},
        {"repeated title without rows", "a,a\n"},
    };
    for (const auto& [name, text] : headers) {
        SCOPED_TRACE(name);
        // The parser asks for "a" alone, so the other titles can cause a failure only through the
        // check of the header itself.
        CellsParser parser({"a"});
        try {
            (void)CsvTable::Parse(text, parser);
            ADD_FAILURE() << "parser form accepted the header";
        } catch (const VantorFrameworkException& e) {
            // An empty message without an inner error marks a refused header. An error in a row
            // carries a message and its cause instead.
            EXPECT_EQ(e.Message(), "");
            EXPECT_FALSE(e.Inner());
        }
        try {
            (void)CsvTable::ParseByFields<DescribedRecord>(text);
            ADD_FAILURE() << "field form accepted the header";
        } catch (const VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), "");
        }
    }
}

TEST(CsvTable, ParserErrorsBecomeTheTableErrorWithTheCauseInside) {
    struct Case {
        const char* name;
        std::string text;
        Cells titles;
        std::string innerMessagePart;
    };
    // The first case fails on its first row, the second only on its second row. The good row
    // before it is not returned, since the exception ends the whole call.
    const std::vector<Case> cases = {
        {"title missing from the header", "a,b\n1,2\n", {"a", "c"}, "no column \"c\""},
        {"row too short for a column", "a,b\n1,2\n3\n", {"a", "b"}, "none for column \"b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellsParser parser(c.titles);
        try {
            (void)CsvTable::Parse(c.text, parser);
            ADD_FAILURE() << "no error";
        } catch (const VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), "配置表解析错误");
            // Rethrowing a null exception pointer is undefined behaviour, so the test has to stop
            // here if no cause was stored.
            ASSERT_TRUE(e.Inner());
            try {
                // The stored cause can be examined only by throwing it again. A cause of another
                // type is not caught here and fails the test.
                std::rethrow_exception(e.Inner());
            } catch (const std::out_of_range& inner) {
                EXPECT_NE(std::string(inner.what()).find(c.innerMessagePart), std::string::npos) << inner.what();
            }
        }
    }

    // A parser's own error is the inner error as it was thrown.
    struct Refusing : ICsvParser<int> {
        // Row "1" parses and row "bad" throws, which ends the call before a result for "3" can be
        // returned. The cause keeps its own type and is not turned into the out_of_range of the
        // cases above.
        int Parse(const ICsvLineContext& context) override {
            if (context.Get("v") == "bad") throw std::runtime_error("cell refused");
            return std::stoi(context.Get("v"));
        }
    } refusing;
    try {
        (void)CsvTable::Parse("v\n1\nbad\n3\n", refusing);
        ADD_FAILURE() << "no error";
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(std::string(e.what()), "配置表解析错误");
        EXPECT_THROW(std::rethrow_exception(e.Inner()), std::runtime_error);
    }
}

TEST(CsvTable, LineContextFindsCellsByTitle) {
    const Vantor::CsvTitleMap titles = CsvTable::TitleMap("key,type,English");
    const Vantor::CsvLineContext full({"k", "Text", "Hello"}, titles);
    // One cell under three titles: "English" is the third title, but the row has no cell for it.
    const Vantor::CsvLineContext shortRow({"k"}, titles);
    EXPECT_EQ(full.Get("English"), "Hello");
    EXPECT_TRUE(shortRow.HasTitle("English"));
    // Find() gives null both for a title the header lacks and for a row that is too short.
    // HasTitle() tells the two apart, as it looks at the header only.
    EXPECT_EQ(shortRow.Find("English"), nullptr);
    EXPECT_FALSE(shortRow.HasTitle("German"));
    EXPECT_EQ(full.Find("German"), nullptr);
    // The next line dereferences the pointer, so a null has to end the test here.
    ASSERT_NE(full.Find("type"), nullptr);
    EXPECT_EQ(*full.Find("type"), "Text");
}

}  // namespace
