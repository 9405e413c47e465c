// Path texts: units, rebuilding, joining and trimming, as tables.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utility/Path.h"

using Vantor::Utility::Path;

namespace {

// An absent path stays absent in both results, while an empty path gives an empty unit list and an
// empty text. Callers can therefore tell the two apart.
TEST(PathTest, UnitsAndRegularPath) {
    struct Case {
        std::optional<std::string> path;
        std::optional<Path::Units> units;
        std::optional<std::string> regular;
    };
    // Slash and backslash both separate, runs of them collapse, and leading or trailing ones add
    // no unit. A path made only of separators therefore has no units.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"", Path::Units{}, ""},
        {"a", Path::Units{"a"}, "a"},
        {"Assets\\Sprites//ore.png", Path::Units{"Assets", "Sprites", "ore.png"}, "Assets/Sprites/ore.png"},
        {"/data/user/", Path::Units{"data", "user"}, "data/user"},
        {"//\\", Path::Units{}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> in = c.path ? std::optional<std::string_view>(*c.path) : std::nullopt;
        EXPECT_EQ(Path::GetUnits(in), c.units) << c.path.value_or("<absent>");
        EXPECT_EQ(Path::RegularPath(in), c.regular) << c.path.value_or("<absent>");
    }
    // The empty middle list adds nothing, so no doubled separator appears between "b" and "c".
    EXPECT_EQ(Path::BuildString({{"a", "b"}, {}, {"c"}}), "a/b/c");
    EXPECT_EQ(Path::BuildString({}), "");
}

TEST(PathTest, CombineJoinsAllUnitsAndDropsTheLeadingSeparator) {
    // The Combine calls run while the table is being built, since their argument counts differ and
    // could not share one field layout.
    struct Case {
        std::string combined;
        std::string expected;
    };
    // Arguments are split into units and joined again, so separators inside or at the ends of an
    // argument are normalised and empty arguments vanish.
    const Case cases[] = {
        {Path::Combine("/home/player/.local/share/clawminer", "randomState.bin"),
         "home/player/.local/share/clawminer/randomState.bin"},  // no longer absolute
        {Path::Combine("Prefabs/", "/Ore"), "Prefabs/Ore"},
        {Path::Combine("", "x"), "x"},
        {Path::Combine("a\\b", "c", "d/e"), "a/b/c/d/e"},
        {Path::Combine("a", "", "b", "c//"), "a/b/c"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.combined, c.expected);
}

TEST(PathTest, LastAndBack) {
    struct Case {
        const char* path;
        int num;
        const char* back;
    };
    // Removing as many units as there are, or more, gives an empty text, not an error. The result
    // is rebuilt from units, so "/atlas\ore/" loses its outer separators as well as "ore".
    const Case cases[] = {
        {"atlas/ore/gold", 1, "atlas/ore"},
        {"atlas/ore/gold", 2, "atlas"},
        {"atlas/ore/gold", 3, ""},
        {"atlas/ore/gold", 5, ""},
        {"atlas/ore/gold", 0, "atlas/ore/gold"},
        {"/atlas\\ore/", 1, "atlas"},
        {"", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Path::Back(c.path, c.num), c.back) << c.path << " " << c.num;
    EXPECT_EQ(Path::Back("atlas/ore/gold"), "atlas/ore");
    EXPECT_EQ(Path::Last("Assets/Atlas/Ore/gold.png"), "gold.png");
    // A trailing separator does not create an empty last unit.
    EXPECT_EQ(Path::Last("Ore\\gold\\"), "gold");
    EXPECT_EQ(Path::Last("//"), "");
}

}  // namespace
