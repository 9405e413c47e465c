// Records filled by field descriptions: binding by column title, the fill
// order, the record's own conversions, enumerations and the standard
// conversion, with conversion errors passed on unchanged.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/tables/ConfigReader.h"
#include "config/tables/CsvTable.h"
#include "framework/VantorFrameworkException.h"

namespace {

using Vantor::CsvFieldList;
using Vantor::CsvTable;
using Vantor::TextConversionError;

// The numbers count as well as the names: a cell may hold either, so "2" and "Stone" give the same
// member.
enum class OreKind { Gold = 1, Stone = 2, Diamond = 3 };

// One field for each kind of conversion: text, whole number, fraction, boolean, enumeration and a
// conversion of the record's own. The table code reaches the descriptions through the static
// CsvFields().
struct OreRow {
    std::string name;
    int score = 0;
    float weight = 0;
    bool sinks = false;
    OreKind kind = OreKind::Gold;
    std::vector<int> levels;  // "1|4|9" in the table

    // For "1|4|9" the pieces start at 0, 2 and 4. The last finds no bar and ends at the size, 5,
    // so the next start is 6 and the loop stops.
    static std::vector<int> ParseLevels(const std::string& cell) {
        std::vector<int> levels;
        size_t start = 0;
        // The comparison includes the size itself, so "1|" yields a second, empty piece and an
        // empty cell yields one. To<int> throws on both; with a plain "less than" they would pass
        // unnoticed.
        while (start <= cell.size()) {
            size_t bar = cell.find('|', start);
            if (bar == std::string::npos) bar = cell.size();
            // An error thrown here leaves the parser as it is. It names only the piece, so "1|x"
            // reports "x" and not the whole cell.
            levels.push_back(Vantor::TextConversion::To<int>(cell.substr(start, bar - start)));
            start = bar + 1;
        }
        return levels;
    }

    // The list is built on the first call and kept, so the returned reference stays valid. The
    // order of the Field and Enum calls is the order in which a record is filled.
    static const CsvFieldList<OreRow>& CsvFields() {
        static const auto fields = CsvFieldList<OreRow>()
                                       .Field("名称", &OreRow::name)
                                       .Field("score", &OreRow::score)
                                       .Field("weight", &OreRow::weight)
                                       .Field("sinks", &OreRow::sinks)
                                       .Enum("kind", &OreRow::kind,
                                             {{"Gold", OreKind::Gold}, {"Stone", OreKind::Stone}, {"Diamond", OreKind::Diamond}})
                                       .Field("levels", &OreRow::levels, &OreRow::ParseLevels);
        return fields;
    }
};

TEST(CsvFields, FillsFieldsByTitleWhateverTheColumnOrder) {
    // Columns in another order than the fields, plus a column no field reads.
    const std::string text =
        "levels,kind,note,weight,名称,sinks,score\n"
        "1|4|9,Gold,shiny,2.5, Big Gold ,True,500\r\n"
        "2,2,,0.75,stone,false,-3\n"
        "10,Diamond,,1e1,,TRUE,0\n";
    const std::vector<OreRow> rows = Vantor::ConfigReader::Instance().ParseCsvContentByAttribute<OreRow>(text);
    // The checks below index the rows directly, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 3u);

    // The spaces matter only for text; the number conversions skip them.
    EXPECT_EQ(rows[0].name, " Big Gold ");  // text keeps its spaces
    EXPECT_EQ(rows[0].score, 500);
    EXPECT_FLOAT_EQ(rows[0].weight, 2.5f);
    EXPECT_TRUE(rows[0].sinks);
    EXPECT_EQ(rows[0].kind, OreKind::Gold);
    EXPECT_EQ(rows[0].levels, (std::vector<int>{1, 4, 9}));

    EXPECT_EQ(rows[1].score, -3);
    EXPECT_FLOAT_EQ(rows[1].weight, 0.75f);
    EXPECT_FALSE(rows[1].sinks);
    EXPECT_EQ(rows[1].kind, OreKind::Stone);  // by number
    EXPECT_EQ(rows[1].levels, (std::vector<int>{2}));

    // An empty first cell is converted like any other row.
    EXPECT_EQ(rows[2].name, "");
    // Exponent notation is accepted: "1e1" is 10.
    EXPECT_FLOAT_EQ(rows[2].weight, 10.0f);
    EXPECT_EQ(rows[2].kind, OreKind::Diamond);  // by name
}

TEST(CsvFields, ConversionErrorsPassUnwrappedAndTheFirstFieldInOrderFailsFirst) {
    const std::string header = "名称,score,weight,sinks,kind,levels\n";
    struct Case {
        const char* name;
        std::string row;
        std::string messagePart;
    };
    // The expected part is the refused text in quotes, which shows which cell failed. Member names
    // are matched by case, so "gold" is refused, although booleans accept "TRUE" and "false"
    // alike.
    const std::vector<Case> cases = {
        {"score is no number", "a,ten,1,True,Gold,1", "\"ten\""},
        {"score has a decimal", "a,1.5,1,True,Gold,1", "\"1.5\""},
        {"weight is no number", "a,1,x;5,True,Gold,1", "\"x;5\""},
        {"sinks is no boolean", "a,1,1,yes,Gold,1", "\"yes\""},
        {"kind is no member", "a,1,1,True,gold,1", "\"gold\""},
        {"custom conversion refuses", "a,1,1,True,Gold,1|x", "\"x\""},
        // score comes before weight in the descriptions: its error is the one raised.
        {"two bad fields", "a,bad-score,bad-weight,True,Gold,1", "\"bad-score\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)CsvTable::ParseByFields<OreRow>(header + c.row + "\n");
            ADD_FAILURE() << "no error";
        } catch (const TextConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        } catch (const Vantor::VantorFrameworkException& e) {
            // The parser form wraps a row's error in this exception. The field form must not, so
            // arriving here is a failure even though an error was raised.
            ADD_FAILURE() << "wrapped: " << e.what();
        }
    }
}

TEST(CsvFields, MissingColumnOrShortRowIsRaisedUnwrapped) {
    // The header lacks the "levels" column that a field asks for. In the next line the header is
    // complete, but the row ends after three of six cells; both raise the same type.
    EXPECT_THROW((void)CsvTable::ParseByFields<OreRow>("名称,score,weight,sinks,kind\na,1,1,True,Gold\n"), std::out_of_range);
    EXPECT_THROW((void)CsvTable::ParseByFields<OreRow>("名称,score,weight,sinks,kind,levels\na,1,1\n"), std::out_of_range);
    // A complete header without rows is no error and gives an empty list.
    EXPECT_TRUE(CsvTable::ParseByFields<OreRow>("名称,score,weight,sinks,kind,levels\n").empty());
}

TEST(CsvFields, DescriptionsKeepTheirDeclaredOrderAndCustomMarks) {
    const auto& fields = OreRow::CsvFields().Attributes();
    std::vector<std::string> titles;
    for (const auto& f : fields) titles.push_back(f.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"名称", "score", "weight", "sinks", "kind", "levels"}));
    // Adding one to the index instead of subtracting one from the size avoids an unsigned wrap on
    // an empty list. The loop includes "kind": an enumeration's list of names does not count as a
    // custom conversion.
    for (size_t i = 0; i + 1 < fields.size(); ++i) EXPECT_FALSE(fields[i].customProc) << fields[i].title;
    EXPECT_TRUE(fields.back().customProc);
}

TEST(TextConversion, StandardConversionOfTableText) {
    using Vantor::TextConversion;
    // Spaces around a number are ignored, while the string conversion below returns its text
    // untouched.
    EXPECT_EQ(TextConversion::To<int>(" 42 "), 42);
    EXPECT_EQ(TextConversion::To<int>("+7"), 7);
    // The value lies beyond 32 bits, so it would fail if the conversion went through a smaller
    // type.
    EXPECT_EQ(TextConversion::To<long long>("-9000000000"), -9000000000LL);
    EXPECT_DOUBLE_EQ(TextConversion::To<double>("0.125"), 0.125);
    EXPECT_FLOAT_EQ(TextConversion::To<float>("-1.5"), -1.5f);
    EXPECT_TRUE(TextConversion::To<bool>("true"));
    EXPECT_FALSE(TextConversion::To<bool>(" False"));
    EXPECT_EQ(TextConversion::To<std::string>(" as is "), " as is ");
    // Each text is tried as a whole number and as a fraction: nothing to read, leftover
    // characters, two signs, hexadecimal, and a comma in place of the decimal point.
    for (const char* bad : {"", " ", "1 2", "++1", "+-1", "0x10", "1,5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)TextConversion::To<int>(bad), TextConversionError);
        EXPECT_THROW((void)TextConversion::To<float>(bad), TextConversionError);
    }
    // Values outside the target's range are refused instead of wrapped: -1 does not become the
    // largest unsigned number, and 300 does not become 44 in eight bits.
    EXPECT_THROW((void)TextConversion::To<unsigned>("-1"), TextConversionError);
    EXPECT_THROW((void)TextConversion::To<uint8_t>("300"), TextConversionError);
    // Booleans are read from words only, so a digit is refused.
    EXPECT_THROW((void)TextConversion::To<bool>("1"), TextConversionError);
}

}  // namespace
