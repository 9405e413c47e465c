// The global key-value table: reading its JSON, typed values, key checks,
// broken files, and the shipped file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/global/GlobalData.h"
#include "framework/VantorFrameworkException.h"
#include "support/LogCapture.h"

namespace {

using Vantor::GlobalConfig;
using Vantor::GlobalData;

// Feeds JSON texts to the static global table and reads them back as text, numbers, booleans and
// enum values. A load replaces the whole table, even when the new text is broken, so values from
// an earlier load never remain. The fixture empties the table after each of its tests, and the
// last test reads the shipped file instead. Easy is 0, which makes it the value GetEnum returns
// for a missing key.
enum class Mode { Easy = 0, Hard = 1 };

class GlobalDataTable : public ::testing::Test {
protected:
    // The table is static and outlives the fixture, so it is emptied here to keep entries from
    // reaching the next test.
    ~GlobalDataTable() override { GlobalData::Load(""); }
    TestSupport::LogCapture log;
};

TEST_F(GlobalDataTable, TextsAndTypedValues) {
    // Quoted values and plain JSON values are mixed on purpose, since both must pass through the
    // same text conversion.
    GlobalData::Load(R"({"GameVersion": "1.2.0", "BulletSpeed": "12.5", "Lives": "3", "Sound": "True",
                         "Mode": "Hard", "Count": 7, "Ratio": 0.5, "On": false, "Name": " spaced "})");
    EXPECT_EQ(GlobalData::Get("GameVersion"), "1.2.0");
    EXPECT_FLOAT_EQ(GlobalData::Get<float>("BulletSpeed"), 12.5f);
    EXPECT_EQ(GlobalData::Get<int>("Lives"), 3);
    EXPECT_TRUE(GlobalData::Get<bool>("Sound"));
    EXPECT_EQ(GlobalData::Get<std::string>("Name"), " spaced ");
    EXPECT_EQ(GlobalData::GetEnum<Mode>("Mode", {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}}), Mode::Hard);
    // Plain JSON numbers and booleans are read as their text.
    EXPECT_EQ(GlobalData::Get<int>("Count"), 7);
    EXPECT_FLOAT_EQ(GlobalData::Get<float>("Ratio"), 0.5f);
    // A JSON false becomes "False" with a capital, the same style as the quoted "True" above, not
    // the JSON spelling.
    EXPECT_EQ(GlobalData::Get("On"), "False");

    // Missing keys: absent, or the type's default.
    EXPECT_EQ(GlobalData::Get("Nope"), std::nullopt);
    EXPECT_EQ(GlobalData::Get<float>("Nope"), 0.0f);
    EXPECT_EQ(GlobalData::Get<int>("Nope"), 0);
    EXPECT_FALSE(GlobalData::Get<bool>("Nope"));
    // The name map is empty, so the result can only be the enum's zero value.
    EXPECT_EQ(GlobalData::GetEnum<Mode>("Nope", {}), Mode::Easy);
    EXPECT_TRUE(GlobalData::ContainsKey("Lives"));
    EXPECT_FALSE(GlobalData::ContainsKey("Nope"));

    // A present value that does not convert throws; only a missing key falls back to the default.
    // "1.2.0" is no whole number, so a caller must not expect 0 here.
    EXPECT_THROW((void)GlobalData::Get<int>("GameVersion"), Vantor::TextConversionError);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GlobalDataTable, EmptyKeyIsRefusedWithoutMessage) {
    // The table really holds an entry under the empty key, which shows that the key itself is
    // refused and not merely missing.
    GlobalData::Load(R"({"": "empty", "a": "b"})");
    const std::vector<std::function<void()>> calls = {
        [] { (void)GlobalData::Get(""); },
        [] { (void)GlobalData::Get<float>(""); },
        [] { (void)GlobalData::ContainsKey(""); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only if the call returned normally; an exception of another type would leave
            // the loop and fail the test.
            ADD_FAILURE() << "no error";
        } catch (const Vantor::VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), "");
        }
    }
}

TEST_F(GlobalDataTable, BrokenFileIsLoggedAndLeavesTheTableEmpty) {
    // The errors are listed in key order, List before Nested before Null, although the JSON text
    // has Nested first.
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> errors;  // how each error line starts
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"GameVersion\": \"1.0\"", {"[json.exception.parse_error.101] parse error"}, {}},
        {"an array", "[\"GameVersion\"]", {"the global data is not a JSON object\n"}, {}},
        {"empty", "", {}, {}},
        {"a member that is no text is left out", R"({"Nested": {"a": "b"}, "List": [1], "Null": null, "Kept": "yes"})",
         {"global data \"List\" left out: its value is not a text", "global data \"Nested\" left out: its value is not a text",
          "global data \"Null\" left out: its value is not a text"},
         {"Kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good table is loaded first, so that a failed load which kept the old entries would
        // show up as "Old".
        GlobalData::Load(R"({"Old": "value"})");
        // Drops the lines of the preparing load, so only the tested one is counted.
        log.Clear();
        GlobalData::Load(c.json);
        EXPECT_FALSE(GlobalData::ContainsKey("Old"));
        const std::vector<std::string> errors = log.Texts(Engine::LogLevel::Error);
        // Stops on a different count, because the loop below uses one index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        // rfind from position 0 returns 0 only when the line starts with the expected text.
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        for (const std::string& key : c.kept) EXPECT_TRUE(GlobalData::ContainsKey(key)) << key;
    }
}

TEST(GlobalDataFile, ShippedFileLoadsWithTheTypedValues) {
    TestSupport::LogCapture log;
    GlobalData::Reload();
    EXPECT_EQ(log.Lines().size(), 0u);
    // Both keys must exist before going on: the version is dereferenced below, and a missing speed
    // would read as 0.
    ASSERT_TRUE(GlobalData::ContainsKey("GameVersion"));
    ASSERT_TRUE(GlobalData::ContainsKey("BulletSpeed"));
    EXPECT_GT(GlobalData::Get<float>("BulletSpeed"), 0.0f);

    EXPECT_EQ(GlobalConfig::GameVersion(), *GlobalData::Get("GameVersion"));
    EXPECT_FALSE(GlobalConfig::GameVersion().empty());
    EXPECT_FLOAT_EQ(GlobalConfig::BulletSpeed(), GlobalData::Get<float>("BulletSpeed"));
}

}  // namespace
