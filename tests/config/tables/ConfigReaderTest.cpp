// Reading table texts from the three places: the packed bundles of the build,
// the streaming-asset folder (at once or as a routine) and the resource folder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "config/assets/AssetsManager.h"
#include "config/tables/ConfigManager.h"
#include "config/tables/ConfigReader.h"
#include "config/ConfigLayer.h"
#include "config/audio/AudioSoundConfig.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "framework/GI.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Vantor::ConfigReader;

// The three bytes of the UTF-8 byte order mark. The tests put it before, after or in place of
// table text to see who removes it.
const std::string kBom = "\xEF\xBB\xBF";

// Compares the level and the whole text, so a line that only contains the text does not count.
// Other lines may be logged as well without failing a check.
bool HasLine(const TestSupport::LogCapture& log, Engine::LogLevel level, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

// Streaming-asset and resource folders of the test's own, given back after it.
class ContentFolders : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists although it is declared
    // further down. Both places are redirected before the test body reads anything.
    ContentFolders() {
        Engine::ContentPaths::SetStreamingAssetsDir(folder / "StreamingAssets");
        Engine::ContentPaths::SetResourcesDir(folder / "Resources");
    }
    // The overrides are static and outlive the fixture. Without this reset, later tests of the
    // same process would go on reading below this test's folder.
    ~ContentFolders() override { Engine::ContentPaths::ResetOverrides(); }

    TestSupport::ContentFolder folder;
    TestSupport::LogCapture log;
};

TEST(ConfigReaderText, ByteOrderMarkIsDroppedOnlyAtTheStart) {
    EXPECT_EQ(ConfigReader::ReadTextRegular(kBom + "a,b"), "a,b");
    EXPECT_EQ(ConfigReader::ReadTextRegular("a,b"), "a,b");
    // Past the first character the same three bytes are ordinary content and must come back
    // unchanged.
    EXPECT_EQ(ConfigReader::ReadTextRegular("a" + kBom), "a" + kBom);
    EXPECT_EQ(ConfigReader::ReadTextRegular(kBom), "");
    // Two of the three bytes are not a mark, so a cut-off one stays in the text.
    EXPECT_EQ(ConfigReader::ReadTextRegular("\xEF\xBB"), "\xEF\xBB");
}

TEST_F(ContentFolders, StreamingAssetFileReadsAtOnce) {
    // The mark and the carriage returns are treated apart: reading drops the mark and keeps
    // "\r\n", and the parser removes the carriage return later.
    TestSupport::WriteFile(folder / "StreamingAssets/Brisa/PPGoodsConfig.csv", kBom + "id,name\r\n1,phone\r\n");
    TestSupport::WriteFile(folder / "StreamingAssets/Brisa/plain.csv", "id\n2\n");
    ConfigReader& reader = ConfigReader::Instance();

    EXPECT_EQ(reader.ReadByStreamingAssets("Brisa/PPGoodsConfig.csv"), "id,name\r\n1,phone\r\n");
    EXPECT_EQ(reader.ReadByStreamingAssets("Brisa/plain.csv"), "id\n2\n");
    // A table with a mark and one without give the same records.
    EXPECT_EQ(reader.ParseCsvContent(reader.ReadByStreamingAssets("Brisa/PPGoodsConfig.csv")),
              reader.ParseCsvContent("id,name\n1,phone\n"));

    EXPECT_EQ(reader.ReadByStreamingAssets("Brisa/missing.csv"), "");
    // A path that would leave the folder is refused, not followed.
    TestSupport::WriteFile(folder / "secret.txt", "not a table");
    // The file was just written one level above StreamingAssets, so the empty text comes from the
    // refusal and not from an absent file. The next line asks for the same file by its full path.
    EXPECT_EQ(reader.ReadByStreamingAssets("../secret.txt"), "");
    EXPECT_EQ(reader.ReadByStreamingAssets((folder / "secret.txt").string()), "");
}

TEST_F(ContentFolders, StreamingAssetRoutineHandsTheTextOverInALaterFrame) {
    TestSupport::WriteFile(folder / "StreamingAssets/Brisa/mailCofig.csv", kBom + "mail\nann@example.com\n");
    Engine::Application app;
    struct Host : Engine::Component {};
    // Start() takes a component along with the routine, so an entity with an otherwise empty
    // component serves as its host.
    Host* host = Engine::Entity::Create("Reader")->AddComponent<Host>();

    struct Delivery {
        const char* path;
        std::string expectedText;
        std::string warning;  // empty: none
    };
    // The routine warns with the full path and not with the one asked for, so the expected text is
    // built from the redirected folder.
    const std::string full = (Engine::ContentPaths::StreamingAssetsDir() / "Brisa/missing.csv").string();
    const std::vector<Delivery> deliveries = {
        {"Brisa/mailCofig.csv", "mail\nann@example.com\n", ""},
        {"Brisa/missing.csv", "", "file not exit or empty:" + full},
    };
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.path);
        log.Clear();
        // An empty optional means that the callback has not run. A plain string could not tell
        // that from the empty text handed over for the absent file.
        std::optional<std::string> received;
        // The callback writes to a variable of this loop pass by reference, so the frames that
        // complete the request have to run before the pass ends.
        app.Routines().Start(*host, ConfigReader::Instance().ReadByStreamingAssets(
                                        d.path, [&](const std::string& text) { received = text; }));
        EXPECT_FALSE(received) << "the request completes in a later frame";
        // Three frames are the limit. A routine that never delivers then fails the assertion below
        // instead of looping for ever.
        for (int frame = 0; frame < 3 && !received; ++frame) app.Step();
        ASSERT_TRUE(received);
        EXPECT_EQ(*received, d.expectedText);
        if (d.warning.empty()) {
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
        } else {
            EXPECT_TRUE(HasLine(log, Engine::LogLevel::Warning, d.warning));
        }
    }
    // Without a callback the routine still runs to its end.
    app.Routines().Start(*host, ConfigReader::Instance().ReadByStreamingAssets("Brisa/mailCofig.csv", nullptr));
    app.Step();
    app.Step();
    // The count covers the two routines started in the loop as well: each has to leave the list
    // once it has delivered.
    EXPECT_EQ(app.Routines().Count(), 0u);
}

TEST_F(ContentFolders, ResourceJsonReadsAsItIsOrReportsItsAbsence) {
    TestSupport::WriteFile(folder / "Resources/Load/PlexaKit.json", kBom + "{\"a\":1}");
    // Resources are asked for without an extension: "Load/PlexaKit" reads Load/PlexaKit.json.
    ConfigReader& reader = ConfigReader::Instance();
    // No mark handling here: the bytes are the text.
    EXPECT_EQ(reader.ReadJsonByResources("Load/PlexaKit"), kBom + "{\"a\":1}");
    EXPECT_EQ(log.Lines().size(), 0u);

    // An absent file logs two lines, an error for the file and a warning for the empty result. An
    // empty file, further down, logs only the warning, and that is how the log tells the two
    // apart.
    EXPECT_EQ(reader.ReadJsonByResources("Load/Missing"), "");
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Error, "not found json file"));
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Warning, "file not exit or empty"));

    // The error line of the absent file would otherwise still be in the log and fail the check
    // that an empty file raises none.
    log.Clear();
    TestSupport::WriteFile(folder / "Resources/Load/Empty.json", "");
    EXPECT_EQ(reader.ReadJsonByResources("Load/Empty"), "");
    EXPECT_FALSE(HasLine(log, Engine::LogLevel::Error, "not found json file"));
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Warning, "file not exit or empty"));
}

TEST(ConfigReaderBundles, ReadsAssetsOfThePackedConfigBundle) {
    TestSupport::LogCapture log;
    ConfigReader& reader = ConfigReader::Instance();
    const std::string language = reader.ReadByAssetBundles("config", "Assets/Config/Language.csv");
    ASSERT_FALSE(language.empty());
    // This also proves that no byte order mark is left in front, since the header has to begin at
    // the first byte.
    EXPECT_TRUE(language.starts_with("key,type,"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);

    struct Missing {
        const char* bundle;
        const char* path;
        std::vector<std::string> errors;  // a part of each error line, when the bundle itself cannot be opened
    };
    // In the first case the bundle opens and only the asset is absent, so no error is expected. A
    // bundle without a file logs two errors, while a name that climbs out of the folder logs just
    // one.
    const Missing missing[] = {
        {"config", "Assets/Config/Nope.csv", {}},
        {"nosuchbundle", "Assets/a.csv",
         {"AssetBundles/nosuchbundle: no such file", "asset bundle \"nosuchbundle\" not readable: "}},
        {"../config", "Assets/Config/Language.csv", {"asset bundle \"../config\" not readable: "}},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.bundle);
        log.Clear();
        EXPECT_EQ(reader.ReadByAssetBundles(m.bundle, m.path), "");
        // The warning is the same in all three cases and names the asset path, not the bundle.
        EXPECT_TRUE(HasLine(log, Engine::LogLevel::Warning, std::string("file not exit or empty:") + m.path));
        const std::vector<std::string> errors = log.Texts(Engine::LogLevel::Error);
        // The loop below uses one index for both lists, so unequal lengths have to stop the test
        // here.
        ASSERT_EQ(errors.size(), m.errors.size()) << ::testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(m.errors[i]), std::string::npos) << errors[i];
    }
}

TEST(ConfigLayer, GiHandsOutTheReaderAndLanguageManagerAndLoadsTablesOnFirstUse) {
    TestSupport::LogCapture log;
    // The layer is installed before GI is asked, and the reset lets GI go through its first use
    // again even if an earlier test has already used it.
    Vantor::InstallConfigLayer();
    Vantor::GI::ResetInitializationForTests();
    EXPECT_EQ(Vantor::GI::Config(), &ConfigReader::Instance());
    EXPECT_EQ(Vantor::GI::Language(), &Vantor::LanguageManager::Instance());

    // The start-up procedure loads the language table and then the audio table.
    Vantor::LanguageConfig::Load("", "English");
    Vantor::AudioSoundConfig::Load(std::string_view{});
    // The language table has to start empty. Otherwise an item left by an earlier test could
    // satisfy the lookup below without the procedure loading anything.
    ASSERT_EQ(Vantor::LanguageConfig::Count(), 0u);
    Vantor::ConfigLoader::LoadProc_StreamingAssets();
    EXPECT_NE(Vantor::LanguageConfig::GetItem("Alert-NoMoney"), nullptr);
    EXPECT_FALSE(Vantor::AudioSoundConfig::GetList().empty());
}

}  // namespace
