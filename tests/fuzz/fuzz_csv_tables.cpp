// The CSV table reader in its three forms: rows as maps, records through a
// parser object (the language table) and records by field descriptions (the
// audio table, and a record with a field of every standard kind).
//
// Checked: nothing crashes; only the documented errors leave the reader; a
// row never holds a cell that has no column title; the map form keeps no row
// whose first cell is empty.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "config/audio/AudioSoundConfig.h"
#include "config/language/LanguageConfig.h"
#include "config/tables/CsvFieldAttribute.h"
#include "config/tables/CsvTable.h"
#include "config/tables/TextConversion.h"
#include "framework/VantorFrameworkException.h"

using namespace Vantor;

namespace {

enum class Kind { None = 0, Coin = 1, Prop = 2 };

// A record with one field of each conversion the tables offer.
struct AllKinds {
    std::string id;
    int count = 0;
    long long big = 0;
    unsigned weight = 0;
    float volume = 0;
    double ratio = 0;
    bool on = false;
    Kind kind = Kind::None;
    std::string upper;

    static std::string Upper(const std::string& cell) {
        std::string out = cell;
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return out;
    }

    static const CsvFieldList<AllKinds>& CsvFields() {
        static const auto fields = CsvFieldList<AllKinds>()
                                       .Field("id", &AllKinds::id)
                                       .Field("count", &AllKinds::count)
                                       .Field("big", &AllKinds::big)
                                       .Field("weight", &AllKinds::weight)
                                       .Field("volume", &AllKinds::volume)
                                       .Field("ratio", &AllKinds::ratio)
                                       .Field("on", &AllKinds::on)
                                       .Enum("kind", &AllKinds::kind,
                                             {{"None", Kind::None}, {"Coin", Kind::Coin}, {"Prop", Kind::Prop}})
                                       .Field("upper", &AllKinds::upper, &AllKinds::Upper);
        return fields;
    }
};

void MapForm(std::string_view text) {
    std::vector<CsvRow> rows;
    try {
        rows = CsvTable::ParseRows(text);
    } catch (const VantorFrameworkException&) {
        return;  // a repeated column title
    }
    std::vector<std::string_view> lines = CsvTable::Lines(text);
    FUZZ_CHECK(!lines.empty() || rows.empty());
    if (lines.empty()) return;
    const std::vector<std::string> titles = CsvTable::Cells(lines.front());
    FUZZ_CHECK(rows.size() < lines.size());
    for (const CsvRow& row : rows) {
        FUZZ_CHECK(row.size() <= titles.size());
        FUZZ_CHECK(!row.empty());
        auto first = row.find(titles.front());
        FUZZ_CHECK(first != row.end() && !first->second.empty());
    }
}

void FieldForm(std::string_view text) {
    try {
        (void)CsvTable::ParseByFields<AllKinds>(text);
    } catch (const VantorFrameworkException&) {
        // an empty or repeated column title
    } catch (const TextConversionError&) {
        // a cell that does not convert
    } catch (const std::out_of_range&) {
        // a column missing from the header, or a short row
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    MapForm(text);
    FieldForm(text);
    // The game's own tables log their failures and stay empty; each Load
    // starts from an empty table, so nothing carries over between inputs.
    LanguageConfig::Load(text, "English");
    AudioSoundConfig::Load(text);
    return 0;
}
