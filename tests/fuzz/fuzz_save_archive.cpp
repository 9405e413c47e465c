// save.dat as the game reads it: the parser on the bytes, then the whole read
// (file in the data folder, counters applied through their setters).
//
// Checked: nothing crashes; a record that parses writes back to a text that
// parses to the same record; whatever the file holds, the counters stay in
// their ranges (level >= 1, money and props >= 0).

#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"

namespace {

bool Same(const ArchiveData& a, const ArchiveData& b) {
    return a.version == b.version && a.level == b.level && a.money == b.money && a.prop1 == b.prop1 &&
           a.prop2 == b.prop2 && a.prop3 == b.prop3 && a.prop4 == b.prop4 && a.freePP == b.freePP &&
           a.freeAM == b.freeAM;
}

// A record read whole (every member present and of its type); a partly read
// one writes back its defaults, so only a whole one must round-trip exactly.
std::optional<ArchiveData> TryParse(const std::string& text) {
    ArchiveLocalRWTool::ParseResult result = ArchiveLocalRWTool::Parse(text);
    if (result.outcome != ArchiveLocalRWTool::ParseResult::Outcome::Read || !result.skipped.empty()) {
        return std::nullopt;
    }
    return result.data;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::Text(data, size));

    if (std::optional<ArchiveData> parsed = TryParse(text)) {
        std::optional<ArchiveData> again = TryParse(ArchiveLocalRWTool::Serialize(*parsed));
        FUZZ_CHECK(again && Same(*again, *parsed));
    }

    DataManager& counters = DataManager::Instance();
    counters.ResetForTests();
    Fuzz::DataFolder().Write("save.dat", text);
    (void)ArchiveLocalRWTool::TryReadArchive();
    FUZZ_CHECK(counters.Level() >= 1);
    FUZZ_CHECK(counters.Money() >= 0);
    for (int k = 1; k <= 4; ++k) FUZZ_CHECK(counters.Prop(k) >= 0);

    counters.ResetForTests();
    Fuzz::DataFolder().Clear();
    return 0;
}
