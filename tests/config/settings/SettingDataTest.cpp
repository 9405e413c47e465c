// The settings store: the exact file it writes, values surviving a restart,
// and unreadable files giving an empty store without being lost.

#include "config/settings/SettingData.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "SettingsTestSupport.h"
#include "config/settings/DeviceSettings.h"
#include "engine/services/Device.h"
#include "framework/VantorFrameworkException.h"

using namespace Vantor;
using SettingsTest::SettingsFixture;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

class SettingDataTest : public SettingsFixture {};

TEST_F(SettingDataTest, DefaultFileOfAFirstRun) {
    EXPECT_FALSE(Engine::Files::Exists(SettingsFile()));
    DeviceSettings::Apply();
    EXPECT_EQ(FileBytes(SettingsFile()),
              kBom + R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"","networkReachableKey":"True"})");
    EXPECT_EQ(Engine::Device::Reachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingDataTest, ValuesKeepTheirTextFormsAndOrderAcrossARestart) {
    SettingData::Set("visratorIsOnKey", true);
    SettingData::Set("switchBGMKey", false);
    SettingData::Set("bgmVolumeKey", 0.8f);
    SettingData::Set("effectVolumeKey", 1.0f);
    SettingData::Set("sum", 0.1f + 0.2f);
    SettingData::Set("tiny", -1.5e-7f);
    SettingData::Set("huge", 1e20);
    SettingData::Set("level", -12);
    SettingData::Set("name", std::string("Claw \"Miner\" ü"));
    SettingData::Set("visratorIsOnKey", false);  // replaced in place, keeps its position
    ASSERT_TRUE(SettingData::Save());
    EXPECT_EQ(FileBytes(SettingsFile()),
              kBom + R"({"$type":"Dictionary<String,String>","visratorIsOnKey":"False","switchBGMKey":"False",)"
                     R"("bgmVolumeKey":"0.8","effectVolumeKey":"1","sum":"0.3","tiny":"-1.5E-07","huge":"1E+20",)"
                     R"("level":"-12","name":"Claw \"Miner\" ü"})");

    Restart();
    EXPECT_FALSE(SettingData::Get<bool>("visratorIsOnKey"));
    EXPECT_FALSE(SettingData::Get<bool>("switchBGMKey"));
    EXPECT_EQ(SettingData::Get<float>("bgmVolumeKey"), 0.8f);
    EXPECT_EQ(SettingData::Get<float>("effectVolumeKey"), 1.0f);
    EXPECT_EQ(SettingData::Get<float>("tiny"), -1.5e-7f);
    EXPECT_EQ(SettingData::Get<double>("huge"), 1e20);
    EXPECT_EQ(SettingData::Get<int>("level"), -12);
    EXPECT_EQ(SettingData::Get("name"), "Claw \"Miner\" ü");

    // Missing keys read as the type's default; Set alone never writes.
    EXPECT_FALSE(SettingData::Get<bool>("missing"));
    EXPECT_EQ(SettingData::Get<float>("missing"), 0.0f);
    EXPECT_EQ(SettingData::Get("missing"), std::nullopt);
    SettingData::Set("level", 7);
    Restart();
    EXPECT_EQ(SettingData::Get<int>("level"), -12);
    EXPECT_TRUE(SettingData::SetAndSave("level", 7));
    Restart();
    EXPECT_EQ(SettingData::Get<int>("level"), 7);
}

TEST_F(SettingDataTest, TextConversionRules) {
    for (const char* text : {"True", "true", "TRUE", " True "}) {
        SettingData::Set("b", std::string(text));
        EXPECT_TRUE(SettingData::Get<bool>("b")) << text;
    }
    SettingData::Set("b", std::string("fAlSe"));
    EXPECT_FALSE(SettingData::Get<bool>("b"));
    for (const char* text : {"yes", "1", ""}) {
        SettingData::Set("b", std::string(text));
        EXPECT_THROW(SettingData::Get<bool>("b"), TextConversionError) << text;
    }
    SettingData::Set("n", std::string("0.8x"));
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
    const Case cases[] = {
        {"not JSON", kBom + "{\"$type\":\"Dictionary<String,String>\",\"a\":"},
        {"empty file", ""},
        {"plain list", kBom + R"(["a","b"])"},
        {"tagged list", kBom + R"({"$type":"List<String>","$values":["a"]})"},
        {"untagged map", R"({"a":"b"})"},
        {"number value", R"({"$type":"Dictionary<String,String>","a":1})"},
        {"foreign type", R"({"$type":"Vantor.SaveArchive","a":"b"})"},
        {"invalid UTF-8", "{\"$type\":\"Dictionary<String,String>\",\"a\":\"\xC3\x28\"}"},
    };
    const std::filesystem::path broken = SettingsFile().string() + SettingData::BrokenSuffix;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ASSERT_TRUE(Engine::Files::WriteAtomic(SettingsFile(), std::string_view(c.bytes)));
        Restart();
        EXPECT_FALSE(SettingData::ContainsKey("a"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("SettingData.json")) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_EQ(FileBytes(broken), c.bytes);  // kept as it was

        // The next save writes a proper map; the kept copy stays.
        EXPECT_TRUE(SettingData::SetAndSave("a", "fresh"));
        Restart();
        EXPECT_EQ(SettingData::Get("a"), "fresh");
        EXPECT_EQ(FileBytes(broken), c.bytes);
    }
}

TEST_F(SettingDataTest, DeviceSettingsReachTheDevice) {
    struct Case {
        const char* file;
        std::string language;
        Engine::NetworkReachability reachability;
        const char* warning;  // nullptr: none
    };
    const std::string device = Engine::Device::Language();
    const Case cases[] = {
        {R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"Thai","networkReachableKey":"False"})", "Thai",
         Engine::NetworkReachability::NotReachable, nullptr},
        {R"({"$type":"Dictionary<String,String>","deviceLanguageKey":"","networkReachableKey":"true"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork, nullptr},
        {R"({"$type":"Dictionary<String,String>","networkReachableKey":"off"})", device,
         Engine::NetworkReachability::ReachableViaLocalAreaNetwork,
         "DeviceSettings: networkReachableKey: \"off\" is not a boolean (True or False); the network stays on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        ASSERT_TRUE(Engine::Files::WriteAtomic(SettingsFile(), std::string_view(kBom + c.file)));
        Restart();
        DeviceSettings::Apply();
        EXPECT_EQ(Engine::Device::Language(), c.language);
        EXPECT_EQ(Engine::Device::Reachability(), c.reachability);
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
    Engine::Device::SetLanguageOverride(std::nullopt);
    Engine::Device::SetNetworkEnabled(true);
}

}  // namespace
