// The settings store: the exact file it writes, values surviving a restart,
// and unreadable files giving an empty store without being lost.

#include "config/settings/SettingData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "config/settings/DeviceSettings.h"
#include "engine/services/Device.h"
#include "framework/VantorFrameworkException.h"

using namespace Vantor;
using SettingsTest::SettingsFixture;

namespace {

// Drives the settings store through its file: tests set values or write raw bytes, call Restart,
// then compare what is read back, what the file holds and what was logged. The store maps text to
// text in insertion order and is saved as JSON behind a byte order mark, with typed Get and Set
// converting on the way. The file is read at the first use after a restart, so a test of a bad
// file must touch the store before it looks at the log. DeviceSettings::Apply passes stored values
// on to the engine's device.
const std::string kBom = "\xEF\xBB\xBF";

class SettingDataTest : public SettingsFixture {
protected:
    // The copies of unreadable settings files kept beside the store.
    std::vector<std::string> BrokenCopies() const {
        std::vector<std::string> names;
        for (const std::string& name : Engine::Files::List(folder.Path())) {
            // The test does not know what follows ".broken-", so it matches the prefix only; the
            // settings file itself lacks that part and is not listed.
            if (name.starts_with(std::string(SettingData::FileName) + ".broken-")) names.push_back(name);
        }
        return names;
    }
    // Writes the settings file with these bytes and starts again on it, with a fresh log.
    void RestartWithFile(const std::string& bytes) {
        // Cleared first, so that the error counts cover only what this file causes.
        log.Clear();
        // Written past the store, so the file holds exactly these bytes, however malformed.
        ASSERT_TRUE(Engine::Files::WriteAtomic(SettingsFile(), std::string_view(bytes)));
        Restart();
    }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.level == Engine::LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(SettingDataTest, DefaultFileOfAFirstRun) {
    // With no file beforehand, everything compared below was written by Apply.
    EXPECT_FALSE(Engine::Files::Exists(SettingsFile()));
    DeviceSettings::Apply();
    // Compares the file byte for byte, which fixes the byte order mark, the tag as first entry,
    // the order of keys, the lack of spaces and the spelling "True".
    EXPECT_EQ(FileBytes(SettingsFile()),
              kBom + R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"","networkReachableKey":"True","adTrackingKey":"True"})");
    EXPECT_EQ(Engine::Device::Reachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingDataTest, ValuesKeepTheirTextFormsAndOrderAcrossARestart) {
    SettingData::Set("visratorIsOnKey", true);
    SettingData::Set("switchBGMKey", false);
    SettingData::Set("bgmVolumeKey", 0.8f);
    SettingData::Set("effectVolumeKey", 1.0f);
    // In float arithmetic the sum is the same float as 0.3f, hence "0.3" in the file. In double it
    // would be 0.30000000000000004.
    SettingData::Set("sum", 0.1f + 0.2f);
    // Small and large numbers are saved with a capital E, a sign and at least two exponent digits:
    // "-1.5E-07" here, "1E+20" for the next.
    SettingData::Set("tiny", -1.5e-7f);
    SettingData::Set("huge", 1e20);
    SettingData::Set("level", -12);
    SettingData::Set("name", std::string("Claw \"Miner\" ü"));
    SettingData::Set("visratorIsOnKey", false);  // replaced in place, keeps its position
    ASSERT_TRUE(SettingData::Save());
    // Whole floats lose their decimals (1.0f becomes "1"), and quotes are escaped while ü stays as
    // plain UTF-8.
    EXPECT_EQ(FileBytes(SettingsFile()),
              kBom + R"({"$type":"Dictionary<String,String>","visratorIsOnKey":"False","switchBGMKey":"False",)"
                     R"("bgmVolumeKey":"0.8","effectVolumeKey":"1","sum":"0.3","tiny":"-1.5E-07","huge":"1E+20",)"
                     R"("level":"-12","name":"Claw \"Miner\" ü"})");

    Restart();
    EXPECT_FALSE(SettingData::Get<bool>("visratorIsOnKey"));
    EXPECT_FALSE(SettingData::Get<bool>("switchBGMKey"));
    // Exact equality on purpose: the short text must convert back to the very same float.
    EXPECT_EQ(SettingData::Get<float>("bgmVolumeKey"), 0.8f);
    EXPECT_EQ(SettingData::Get<float>("effectVolumeKey"), 1.0f);
    EXPECT_EQ(SettingData::Get<float>("tiny"), -1.5e-7f);
    EXPECT_EQ(SettingData::Get<double>("huge"), 1e20);
    EXPECT_EQ(SettingData::Get<int>("level"), -12);
    EXPECT_EQ(SettingData::Get("name"), "Claw \"Miner\" ü");

    // Missing keys read as the type's default; Set alone never writes.
    EXPECT_FALSE(SettingData::Get<bool>("missing"));
    EXPECT_EQ(SettingData::Get<float>("missing"), 0.0f);
    // Without a type, Get returns an optional, so here a missing key can be told from an empty
    // value.
    EXPECT_EQ(SettingData::Get("missing"), std::nullopt);
    SettingData::Set("level", 7);
    Restart();
    EXPECT_EQ(SettingData::Get<int>("level"), -12);
    EXPECT_TRUE(SettingData::SetAndSave("level", 7));
    Restart();
    EXPECT_EQ(SettingData::Get<int>("level"), 7);
}

TEST_F(SettingDataTest, TextConversionRules) {
    // Reading a boolean ignores letter case and surrounding spaces, although saving writes only
    // "True" or "False".
    for (const char* text : {"True", "true", "TRUE", " True "}) {
        SettingData::Set("b", std::string(text));
        EXPECT_TRUE(SettingData::Get<bool>("b")) << text;
    }
    SettingData::Set("b", std::string("fAlSe"));
    EXPECT_FALSE(SettingData::Get<bool>("b"));
    // A value that is present but does not convert throws, whereas a missing key quietly gives the
    // default. Callers that read a hand-edited file have to expect the exception.
    for (const char* text : {"yes", "1", ""}) {
        SettingData::Set("b", std::string(text));
        EXPECT_THROW(SettingData::Get<bool>("b"), TextConversionError) << text;
    }
    SettingData::Set("n", std::string("0.8x"));
    // The whole text must convert: "0.8x" is not read as 0.8 up to the first odd character.
    EXPECT_THROW(SettingData::Get<float>("n"), TextConversionError);
    EXPECT_THROW(SettingData::Get<int>("n"), TextConversionError);

    // Empty keys are a caller's error; '$' keys would collide with the file's tag.
    EXPECT_THROW(SettingData::ContainsKey(""), VantorFrameworkException);
    EXPECT_THROW(SettingData::Get(""), VantorFrameworkException);
    EXPECT_THROW(SettingData::Get<bool>(""), VantorFrameworkException);
    EXPECT_THROW(SettingData::Set("", "x"), VantorFrameworkException);
    EXPECT_THROW(SettingData::Set("$type", "List<String>"), VantorFrameworkException);
}

TEST_F(SettingDataTest, UnreadableFileGivesAnEmptyStoreAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Well-formed and correctly tagged, so only its size can get it refused: the value alone fills
    // SavedFileCap, and the tag and braces push the file over it.
    const std::string tooLarge = R"({"$type":"Dictionary<String,String>","a":")" +
                                 std::string(Engine::Files::SavedFileCap, 'x') + R"("})";
    // Rows differ in what is wrong: the JSON syntax, the outer shape, the $type tag, the type of a
    // value, or the encoding. In the invalid UTF-8 row, C3 announces a two-byte character but 28
    // is not a continuation byte (80 to BF).
    const Case cases[] = {
        {"not JSON", kBom + "{\"$type\":\"Dictionary<String,String>\",\"a\":"},
        {"empty file", ""},
        {"plain list", kBom + R"(["a","b"])"},
        {"tagged list", kBom + R"({"$type":"List<String>","$values":["a"]})"},
        {"untagged map", R"({"a":"b"})"},
        {"number value", R"({"$type":"Dictionary<String,String>","a":1})"},
        {"foreign type", R"({"$type":"Vantor.SaveArchive","a":"b"})"},
        {"invalid UTF-8", "{\"$type\":\"Dictionary<String,String>\",\"a\":\"\xC3\x28\"}"},
        {"a good map over the size cap", tooLarge},
    };
    std::vector<std::string> kept;  // every copy made so far, none ever replaced
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWithFile(c.bytes);
        // This is the first use, so it makes the store read the file and log. Finding "a" would
        // mean that part of a refused file got in.
        EXPECT_FALSE(SettingData::ContainsKey("a"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("SettingData.json")) << (log.Lines().empty() ? "" : log.Lines().front().text);
        const std::vector<std::string> now = BrokenCopies();
        // All cases share one folder, so copies pile up; one more than before means that a copy
        // was made and none replaced.
        ASSERT_EQ(now.size(), kept.size() + 1);
        std::string added;
        for (const std::string& name : now) {
            // The new copy is the one name not seen in earlier cases.
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) added = name;
        }
        EXPECT_EQ(FileBytes(folder / added), c.bytes);  // kept as it was
        // Taken before the save and restart below: had those set aside another copy, the next case
        // would count one too many.
        kept = now;

        // The next save writes a proper map; the kept copy stays.
        EXPECT_TRUE(SettingData::SetAndSave("a", "fresh"));
        Restart();
        EXPECT_EQ(SettingData::Get("a"), "fresh");
        // Compared a second time, now that a save and a restart have had the chance to change it.
        EXPECT_EQ(FileBytes(folder / added), c.bytes);
    }
}

TEST_F(SettingDataTest, ParseErrorLinesEscapeTheFilesBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;  // what the line says after the file's path
    };
    // In the second row {"a":" takes six bytes, so FF is the seventh, hence column 7. The reader
    // stops there and never reaches the 1B behind it.
    const Case cases[] = {
        // A JSON escape puts a raw ESC into the key the message names.
        {"terminal escape in a key", R"({"$type":"Dictionary<String,String>","\u001b[2J\n":1})",
         R"(Value of "\x1B[2J\n" is not a text)"},
        // The JSON reader quotes the bytes it stopped at.
        {"bytes that are not UTF-8", "{\"a\":\"\xFF\x1B\"}",
         "[json.exception.parse_error.101] parse error at line 1, column 7: syntax error while parsing value - "
         "invalid string: ill-formed UTF-8 byte; last read: '\"\\xFF'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWithFile(c.bytes);
        EXPECT_FALSE(SettingData::ContainsKey("a"));  // the first use reads the file
        // Stops the case before ErrorLines()[0] could be read from an empty list.
        ASSERT_EQ(ErrorLines().size(), 1u);
        // Matching the entire line proves that no raw control byte is left anywhere in it.
        EXPECT_EQ(ErrorLines()[0],
                  "SettingData: cannot read " + SettingsFile().string() + ": " + c.reason + "\n  (stack trace not available)");
    }
}

// A value that does not convert is quoted in its log line as the file holds
// it, escaped: a value can carry terminal escapes or a line break.
TEST_F(SettingDataTest, AValueThatDoesNotConvertIsQuotedEscaped) {
    RestartWithFile(kBom + R"({"$type":"Dictionary<String,String>","networkReachableKey":"\u001b[31mon\nfake"})");
    DeviceSettings::Apply();
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Warning) warnings.push_back(line.text);
    }
    EXPECT_EQ(warnings, std::vector<std::string>{"DeviceSettings: networkReachableKey: \"\\x1B[31mon\\nfake\" is not a "
                                                 "boolean (True or False); the network stays on"});
    // A value that does not convert leaves the network on instead of cutting it off.
    EXPECT_EQ(Engine::Device::Reachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(SettingDataTest, DeviceSettingsReachTheDevice) {
    struct Case {
        const char* file;
        std::string language;
        Engine::NetworkReachability reachability;
        const char* warning;  // nullptr: none
        // Defaults to true, so only the row that turns ad tracking off has to say otherwise, along
        // with rows that want to spell it out.
        bool advertisingId = true;
    };
    // Read before any case sets a language. The first row switches to Thai, so the rows after it
    // also show that Apply drops an earlier override.
    const std::string device = Engine::Device::Language();
    const Case cases[] = {
        {R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"Thai","networkReachableKey":"False"})", "Thai",
         Engine::NetworkReachability::NotReachable, nullptr},
        {R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"","networkReachableKey":"true"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork, nullptr},
        {R"({"$type":"Dictionary<String,String>","networkReachableKey":"off"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork,
         "DeviceSettings: networkReachableKey: \"off\" is not a boolean (True or False); the network stays on"},
        {R"({"$type":"Dictionary<String,String>","adTrackingKey":"False"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, false},
        {R"({"$type":"Dictionary<String,String>","adTrackingKey":"maybe"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork,
         "DeviceSettings: adTrackingKey: \"maybe\" is not a boolean (True or False); ad tracking stays on", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        ASSERT_TRUE(Engine::Files::WriteAtomic(SettingsFile(), std::string_view(kBom + c.file)));
        Restart();
        DeviceSettings::Apply();
        EXPECT_EQ(Engine::Device::Language(), c.language);
        EXPECT_EQ(Engine::Device::Reachability(), c.reachability);
        // With a nullptr the expected list is empty, so such a row fails on any warning at all.
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        // Ad tracking is observed through the advertising id, which must be empty exactly when
        // tracking is off.
        EXPECT_EQ(Engine::Device::AdvertisingId().empty(), !c.advertisingId);
    }
    // The device state is shared by the whole process and outlives the fixture; without these
    // resets later tests would inherit what the last rows left.
    Engine::Device::SetAdTrackingEnabled(true);
    Engine::Device::SetLanguageOverride(std::nullopt);
    Engine::Device::SetNetworkEnabled(true);
}

}  // namespace
