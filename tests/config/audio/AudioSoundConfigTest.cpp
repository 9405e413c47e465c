// The audio table: parsing rules, the shipped table against the shipped
// sounds, and every sound name the game plays found in the packed bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "AudioTestSupport.h"
#include "config/audio/AudioConfig.h"
#include "config/audio/AudioSoundConfig.h"
#include "engine/media/AudioClip.h"

namespace AudioConfigTest {
namespace {

using Vantor::AudioConfig;
using Vantor::AudioSoundConfig;

// Checks the sound table from three sides: hand-written texts, the table in the packed bundle, and
// the clips its sounds resolve to. The table is static state shared by the tests, and a Load
// replaces what the one before it left, so a test loads its own data before reading. Sound names
// from AudioConfig tie the sides together, since they must be table keys and also lead to playable
// clips.
const char* const kHeader = "主键,路径,音量,开始时间\n";

// One text for Load with its expected outcome; an empty errorText means no message is looked for.
struct TableCase {
    const char* name;
    std::string text;
    std::vector<std::string> ids;  // GetList() in file order
    size_t errors;                 // error lines
    std::string errorText;         // part of one of them
};

// GetList and GetItemByKey treat duplicates differently: the list keeps the repeated rows, while
// the lookup answers with the first. Rows A, A, B, A give a list of four and two error lines, one
// for each repeat.
TEST(AudioSoundTable, ParsesRowsAndKeepsTheFirstOfADuplicateKey) {
    const std::vector<TableCase> cases = {
        {"plain", std::string(kHeader) + "BGM.mp3,BGM.wav,0.8,1.5\r\nCatch.mp3,Catch.wav,1,0\n", {"BGM.mp3", "Catch.mp3"}, 0, ""},
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(kHeader) + "BGM.mp3,BGM.wav,0.8,1.5\n", {"BGM.mp3"}, 0, ""},
        {"duplicates are reported and skipped, later rows still load",
         std::string(kHeader) + "A,a.wav,1,0\nA,second.wav,1,0\nB,b.wav,1,0\nA,third.wav,1,0\n",
         {"A", "A", "B", "A"}, 2, "AudioSound表包含重复key:   A"},
        {"a volume that is not a number", std::string(kHeader) + "A,a.wav,loud,0\n", {}, 1, "AudioSound table not loaded"},
        {"a missing column", "主键,路径,音量\nA,a.wav,1\n", {}, 1, "AudioSound table not loaded"},
        {"empty", "", {}, 0, ""},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps the error count free of lines from the case before.
        TestSupport::LogCapture log;
        AudioSoundConfig::Load(c.text);
        std::vector<std::string> ids;
        for (const auto& item : AudioSoundConfig::GetList()) ids.push_back(item.ID);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        if (!c.errorText.empty()) {
            EXPECT_TRUE(log.Contains(c.errorText));
        }
        // The raw text is kept even when parsing fails and the list stays empty.
        EXPECT_EQ(AudioSoundConfig::content(), c.text);
    }

    TestSupport::LogCapture log;
    AudioSoundConfig::Load(std::string(kHeader) + "BGM.mp3,BGM.wav,0.8,1.5\nA,first.wav,1,0\nA,second.wav,1,0\n");
    auto bgm = AudioSoundConfig::GetItemByKey("BGM.mp3");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->path, "BGM.wav");
    EXPECT_FLOAT_EQ(bgm->volume, 0.8f);
    EXPECT_FLOAT_EQ(bgm->startTime, 1.5f);
    EXPECT_EQ(AudioSoundConfig::GetItemByKey("A")->path, "first.wav");
    EXPECT_FALSE(AudioSoundConfig::GetItemByKey("Nope"));
}

TEST(AudioSoundTable, ShippedTableNamesEverySoundAndEachFileExists) {
    TestSupport::LogCapture log;
    // The assets manager is provided first because the Load without a text reads from a bundle.
    Vantor::AssetsManager::ProvideToGI();
    AudioSoundConfig::Load();  // from the packed "config" bundle
    const auto rows = AudioSoundConfig::GetList();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // The rows come from the packed bundle but the files are looked up in the source tree, so a
    // table packed from older content can fail here.
    const std::filesystem::path sounds = ContentSource() / "bundles" / "audio" / "Assets" / "Audios";
    std::set<std::string> ids;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ID);
        EXPECT_TRUE(ids.insert(row.ID).second) << "keys are unique";
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds / row.path)) << row.path;
        EXPECT_GE(row.volume, 0.0f);
        EXPECT_LE(row.volume, 1.0f);
        EXPECT_GE(row.startTime, 0.0f);
    }
    // The check runs one way: a played name needs a row, but a row may exist that AllSounds does
    // not list.
    for (const std::string& name : AudioConfig::AllSounds()) EXPECT_TRUE(ids.contains(name)) << name;

    uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(sounds)) total += file.file_size();
    // The limit is 1500 * 1024 = 1,536,000 bytes for the whole folder.
    EXPECT_LT(total, 1500u * 1024u) << "the sounds stay small";
}

TEST(AudioSoundTable, EverySoundNameResolvesToAPlayableClipInThePackedBundle) {
    TestSupport::LogCapture log;
    Vantor::AssetsManager::ProvideToGI();
    for (const std::string& name : AudioConfig::AllSounds()) {
        SCOPED_TRACE(name);
        auto clip = Vantor::AudioManager::FindClip(name);
        ASSERT_TRUE(clip);
        // Lengths are bounded on both sides, so an empty or cut-off clip fails as well as an
        // overlong one.
        EXPECT_GT(clip->Length(), 0.05);
        EXPECT_LT(clip->Length(), 15.0);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // An .mp3 name yields three candidate paths, its own first, then .ogg and .wav; a .wav name
    // yields only itself.
    const std::vector<std::string> expected{"Assets/Audios/Catch.mp3", "Assets/Audios/Catch.ogg", "Assets/Audios/Catch.wav"};
    EXPECT_EQ(AudioConfig::AssetPaths("Catch.mp3"), expected);
    EXPECT_EQ(AudioConfig::AssetPaths("Catch.wav"), std::vector<std::string>{"Assets/Audios/Catch.wav"});
}

}  // namespace
}  // namespace AudioConfigTest
