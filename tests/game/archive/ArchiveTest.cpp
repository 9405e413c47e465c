// The save archive against real files in a fresh data folder: the exact
// format, round trips through the game manager's pause and quit, the saves at
// a level's end and the next one's start, every rejection rule and what
// happens to a file that could not be used, and a writer killed in the
// middle of a save.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "config/language/LanguageManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "game/GameParts.h"
#include "game/data/EventConfig.h"
#include "game/level/FieldTestSupport.h"
#include "game/panels/SuccessPanel.h"
#include "ui/alert/Alert.h"
#include "ui/manager/UIManager.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "game/archive/ArchiveLocalRWTool.h"

namespace {

using Tool = ArchiveLocalRWTool;

const std::string kBom = "\xEF\xBB\xBF";

class ArchiveFixture : public GameTest::GameFixture {
protected:
    ArchiveFixture() { Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>()); }
    ~ArchiveFixture() override {
        Tool::WaitForWrites();
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }
    std::filesystem::path SavePath() const { return data / "save.dat"; }
    std::string SaveText() const { return BytesOf(SavePath()); }
    static std::string BytesOf(const std::filesystem::path& path) {
        auto bytes = TestSupport::ReadFile(path);
        return std::string(bytes.begin(), bytes.end());
    }
    // Makes `folder` the data folder, holding save.dat with these bytes, and
    // starts a fresh log; returns save.dat's path.
    std::filesystem::path UseFolderWithSave(const TestSupport::ContentFolder& folder, const std::string& content) {
        Engine::DataFolder::Set(folder.Path());
        const std::filesystem::path save = folder.Path() / "save.dat";
        TestSupport::WriteFile(save, content);
        log.Clear();
        return save;
    }
    // A new process on the same data folder: nothing of the last run is left.
    void Relaunch() {
        Tool::WaitForWrites();
        app.reset();
        GameSession::ResetForTests();
        Data().ResetForTests();
        app = std::make_unique<Engine::Application>();
        Engine::PhysicsWorld::Install(*app);
        Engine::Resources::RegisterContentScenes(app->Scenes());
    }
    // How many toasts on screen show this text.
    static int ToastsSaying(const std::string& text) {
        const std::vector<std::string> texts = ToastTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // The copies of unusable archives kept in a folder.
    static std::vector<std::string> BrokenCopies(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const std::string& name : Engine::Files::List(folder)) {
            if (name.starts_with("save.dat.broken-")) names.push_back(name);
        }
        return names;
    }
    // A file as a fresh install would save it, with one member replaced.
    static std::string FreshFileWith(const std::string& from, const std::string& to) {
        std::string text = Tool::Serialize(Tool::Snapshot());
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

// Saves run on the archive's worker thread.
using ArchiveThreads = ArchiveFixture;

TEST_F(ArchiveThreads, FreshSaveIsOneBomPrefixedJsonLineInMemberOrder) {
    Tool::AsyncSaveArchive();
    Tool::WaitForWrites();
    EXPECT_EQ(SaveText(), kBom +
                              R"({"$type":"ArchiveData, ClawMiner.Game","version":"1.0.0","level":1,"money":0,)"
                              R"("prop1":1,"prop2":1,"prop3":1,"prop4":1,"freePP":true,"freeAM":true})");
    EXPECT_TRUE(log.Contains("[Local]存档: " + SavePath().string()));
    EXPECT_TRUE(log.Contains("[local]存档成功!"));
    EXPECT_TRUE(Tool::IsArchiveExsit());
}

TEST_F(ArchiveThreads, PauseAndQuitSaveTheLatestCountersAndANewLaunchReadsOnlyThose) {
    LoadScene("GameScene");
    Engine::Log::SetEnabled(true);  // the scene's start-up switches the platform log off
    DataManager& d = Data();
    d.Money(1234);
    d.Prop1(0);
    d.Prop3(9);
    d.FreePP = false;
    app->NotifyPause(true);
    // The last save started is the one on disk, even when started at once.
    d.Level(5);
    d.Money(77);
    d.HoolCount(4);
    d.LucklySpinCount(3);
    d.ExchangeCount = 2;
    d.Multiple = 2;
    app->NotifyQuit();
    Tool::WaitForWrites();

    d.ResetForTests();
    ASSERT_TRUE(Tool::TryReadArchive());
    EXPECT_TRUE(log.Contains("读取存档: " + SavePath().string()));
    EXPECT_EQ(d.Level(), 5);
    EXPECT_EQ(d.Money(), 77);
    EXPECT_EQ((std::vector<int>{d.Prop1(), d.Prop2(), d.Prop3(), d.Prop4()}), (std::vector<int>{0, 1, 9, 1}));
    EXPECT_FALSE(d.FreePP);
    EXPECT_TRUE(d.FreeAM);
    // Not saved: back to their initial values.
    EXPECT_EQ(d.HoolCount(), 1);
    EXPECT_EQ(d.LucklySpinCount(), 0);
    EXPECT_EQ(d.ExchangeCount, 0);
    EXPECT_EQ(d.Multiple, 1);
}

TEST_F(ArchiveThreads, RejectedArchivesApplyNothingAndAreKeptAsideBeforeTheFirstSave) {
    struct Case {
        const char* what;
        std::string content;
        const char* line;  // the first line logged after "读取存档"
    };
    const char* kVersion = "存档的版本号不匹配，读取失败!";
    const char* kFailed = "读档失败!";
    std::string padded = FreshFileWith(R"("level":1)", R"("level":7)");
    padded.insert(padded.size() - 1, Engine::Files::SavedFileCap + 1 - padded.size(), ' ');
    const std::vector<Case> cases = {
        {"newer version", FreshFileWith(R"("1.0.0")", R"("1.0.1")"), kVersion},
        {"version with a blank", FreshFileWith(R"("1.0.0")", R"("1.0.0 ")"), kVersion},
        {"no version", FreshFileWith(R"("version":"1.0.0",)", ""), kVersion},
        {"null", kBom + "null", kVersion},
        {"not JSON", kBom + "save me", kFailed},
        {"cut short", FreshFileWith(R"(,"freeAM":true})", R"(,"freeAM":tr)"), kFailed},
        {"another record's tag", FreshFileWith("ArchiveData, ", "OreData, "), kFailed},
        {"another module's tag", FreshFileWith("ClawMiner.Game", "Other.Module"), kFailed},
        {"an array", kBom + "[1,2,3]", kFailed},
        {"empty file", "", kFailed},
        {"one byte over the size cap", padded, kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ContentFolder folder;
        // Counters that differ from what any of these files would set.
        Data().ResetForTests();
        Data().Money(321);
        const std::filesystem::path save = UseFolderWithSave(folder, c.content);
        EXPECT_FALSE(Tool::TryReadArchive());
        EXPECT_EQ(Data().Money(), 321);
        EXPECT_EQ(Data().Level(), 1);
        ASSERT_GE(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[1].text, c.line);
        EXPECT_EQ(BytesOf(save), c.content) << "a failed read leaves the file as it is";

        // The first save keeps the file under a name of its own, then replaces it.
        Tool::AsyncSaveArchive();
        Tool::AsyncSaveArchive();
        Tool::WaitForWrites();
        EXPECT_EQ(BytesOf(save), Tool::Serialize(Tool::Snapshot()));
        const std::vector<std::string> kept = BrokenCopies(folder.Path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(BytesOf(folder.Path() / kept[0]), c.content);
        EXPECT_TRUE(log.Contains("[local]kept the archive that could not be read as " + (folder.Path() / kept[0]).string()));
        EXPECT_FALSE(log.Contains("存档失败!"));
    }
}

TEST_F(ArchiveThreads, AMissingOrMistypedMemberKeepsItsDefaultAndTheOthersApply) {
    const std::string full = kBom +
                             R"({"$type":"ArchiveData, ClawMiner.Game","version":"1.0.0","level":7,"money":350,)"
                             R"("prop1":2,"prop2":3,"prop3":4,"prop4":5,"freePP":false,"freeAM":false})";
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = full;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string content;
        const char* skipped;  // "" when the whole record applies
        std::vector<int> counters;  // level, money, prop1 ... prop4
        bool freePP;
    };
    const std::vector<Case> cases = {
        {"all there", full, "", {7, 350, 2, 3, 4, 5}, false},
        {"a whole number written as a decimal", with(R"("money":350)", R"("money":350.0)"), "", {7, 350, 2, 3, 4, 5}, false},
        {"money missing", with(R"("money":350,)", ""), "money", {7, 0, 2, 3, 4, 5}, false},
        {"money as text", with(R"("money":350)", R"("money":"350")"), "money", {7, 0, 2, 3, 4, 5}, false},
        {"level not whole", with(R"("level":7)", R"("level":2.5)"), "level", {1, 350, 2, 3, 4, 5}, false},
        {"prop2 beyond int", with(R"("prop2":3)", R"("prop2":4294967296)"), "prop2", {7, 350, 2, 1, 4, 5}, false},
        {"freePP as text and prop4 null", with(R"("prop4":5,"freePP":false)", R"("prop4":null,"freePP":"false")"),
         "prop4, freePP", {7, 350, 2, 3, 4, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ContentFolder folder;
        Data().ResetForTests();
        const std::filesystem::path save = UseFolderWithSave(folder, c.content);
        ASSERT_TRUE(Tool::TryReadArchive());
        EXPECT_EQ((std::vector<int>{Data().Level(), Data().Money(), Data().Prop1(), Data().Prop2(), Data().Prop3(),
                                    Data().Prop4()}),
                  c.counters);
        EXPECT_EQ(Data().FreePP, c.freePP);
        EXPECT_FALSE(Data().FreeAM);
        const std::string warning = std::string("[Local]members missing or unreadable, kept at their defaults: ") + c.skipped;
        EXPECT_EQ(log.Contains(warning), *c.skipped != '\0');

        // What the file held there is kept before the first save replaces it.
        Tool::AsyncSaveArchive();
        Tool::WaitForWrites();
        EXPECT_EQ(BytesOf(save), Tool::Serialize(Tool::Snapshot()));
        const std::vector<std::string> kept = BrokenCopies(folder.Path());
        ASSERT_EQ(kept.size(), *c.skipped != '\0' ? 1u : 0u);
        if (!kept.empty()) {
            EXPECT_EQ(BytesOf(folder.Path() / kept[0]), c.content);
        }
    }
}

TEST_F(ArchiveFixture, TheExistenceCheckMovesABadArchiveAsideInsteadOfDeletingIt) {
    const std::string bad = FreshFileWith(R"("1.0.0")", R"("2.0.0")");
    TestSupport::WriteFile(SavePath(), bad);
    EXPECT_FALSE(Tool::IsArchiveExsit());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    const std::vector<std::string> kept = BrokenCopies(data.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(BytesOf(data.Path() / kept[0]), bad);
    EXPECT_FALSE(Tool::IsArchiveExsit());
}

TEST_F(ArchiveThreads, AnArchiveThatCannotBeOpenedIsNeverReplacedAndThePlayerIsToldOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& save);
    };
    std::vector<Case> cases = {
        {"a folder in its place", [](const std::filesystem::path& save) { TestSupport::WriteFile(save / "inside", "kept"); }},
    };
    if (::geteuid() != 0) {  // root reads whatever the mode says
        cases.push_back({"no permission to read", [](const std::filesystem::path& save) {
                             TestSupport::WriteFile(save, "progress");
                             ::chmod(save.c_str(), 0);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ContentFolder folder;
        Engine::DataFolder::Set(folder.Path());
        const std::filesystem::path save = folder.Path() / "save.dat";
        c.make(save);
        Relaunch();
        log.Clear();
        LoadScene("GameScene");  // reads the archive, then starts the level (which saves)
        Engine::Log::SetEnabled(true);
        const std::string toast = Vantor::LanguageManager::Instance().GetText("Alert-CannotSave").value_or("");
        ASSERT_FALSE(toast.empty());
        EXPECT_EQ(ToastsSaying(toast), 1);
        const auto& lines = log.Lines();
        auto read = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == "读取存档: " + save.string(); });
        ASSERT_GE(lines.end() - read, 4);
        EXPECT_EQ(read[1].text, "读档失败!");
        EXPECT_EQ(read[3].text, "[Local]" + save.string() + " is left as it is; progress is not saved in this run");

        RunFor(2.5);  // the toast has closed
        Data().Money(900);
        app->NotifyPause(true);
        app->NotifyPause(false);
        app->NotifyQuit();
        Frame();
        EXPECT_EQ(ToastsSaying(toast), 0) << "the player is told once";
        Tool::WaitForWrites();
        EXPECT_TRUE(log.Contains(save.string() + " could not be opened at start; it is left as it is and not replaced in this run"));
        EXPECT_FALSE(log.Contains("[local]存档成功!"));
        for (const std::string& name : Engine::Files::List(folder.Path())) {
            EXPECT_FALSE(name.starts_with("save.dat.")) << name << ": nothing is kept aside or left half-written";
        }
        if (std::filesystem::is_directory(save)) {
            EXPECT_EQ(BytesOf(save / "inside"), "kept");
        }
        ::chmod(save.c_str(), 0700);
    }
}

TEST_F(ArchiveThreads, TheGameSavesWhenALevelEndsAndWhenTheNextOneStarts) {
    LoadScene("GameScene");
    Frame();
    Data().Money(640);
    Data().Prop2(4);
    Vantor::GI::EventCtrl()->SendEvent<EventConfig::GameWinEvent>();
    Tool::WaitForWrites();
    Tool::ParseResult saved = Tool::Parse(SaveText());
    EXPECT_EQ(saved.data.level, 1);
    EXPECT_EQ(saved.data.money, 640);
    EXPECT_EQ(saved.data.prop2, 4);

    RunFor(1.1);  // the level-end panel opens
    SuccessPanel* panel = nullptr;
    for (auto* open : Vantor::UIManager::Instance().GetAllPanelList()) {
        if (auto* success = dynamic_cast<SuccessPanel*>(open)) panel = success;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(GameParts::Get<Engine::Button>(panel->PanelObject(), "freeReceiveBtn")->Click());
    const int money = Data().Money();
    Tool::WaitForWrites();
    saved = Tool::Parse(SaveText());
    EXPECT_EQ(saved.data.level, 2);
    EXPECT_EQ(saved.data.money, money);
}

// The level's last ore and the hooks-left bonus are credited by coin flies
// that land after the level has ended: what they bring is on disk once they
// land, whether the level-end panel is still open or was claimed at once.
class ArchiveField : public FieldTest::FieldFixture {
protected:
    ~ArchiveField() override { Tool::WaitForWrites(); }
};

TEST_F(ArchiveField, CoinsThatLandAfterTheLevelEndedAreSaved) {
    struct Case {
        const char* what;
        bool claim;
        int level;  // where the player is once every fly has landed
        int money;
    };
    // 10 for the small gold and 2 x 100 for the hooks left; the free claim adds 400 at level 2.
    // The claimed case first: the open panel of the other would take the next case's tap.
    const Case cases[] = {
        {"the level-end panel claimed as it opens", true, 3, 610},
        {"the level-end panel still open", false, 2, 210},
    };
    StartLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().Level(2);
        Levels().SetLevel(2);
        CastForTheLastOre(3);
        ASSERT_EQ(Data().CurState, CurState::End);
        RunFor(1.1);
        if (c.claim) {
            SuccessPanel* panel = nullptr;
            for (auto* open : Vantor::UIManager::Instance().GetAllPanelList()) {
                if (auto* success = dynamic_cast<SuccessPanel*>(open)) panel = success;
            }
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->freeReceiveBtn->Click());
        }
        RunFor(1);  // every coin fly has landed
        ASSERT_EQ(Data().Money(), c.money);
        Tool::WaitForWrites();
        const std::vector<uint8_t> bytes = TestSupport::ReadFile(data / "save.dat");
        const Tool::ParseResult saved = Tool::Parse(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(saved.data.level, c.level);
        EXPECT_EQ(saved.data.money, c.money);
    }
}

// The game manager's pause and quit write the preferences store too, at
// once: a process killed after either keeps what was set.
TEST_F(ArchiveThreads, PauseAndQuitSaveThePreferencesStore) {
    Engine::Prefs::CloseShared();  // opened again in this test's folder
    LoadScene("GameScene");
    Engine::Prefs::Shared().SetInt("pausedAt", 5);
    app->NotifyPause(true);
    Engine::Prefs::CloseShared();  // drops what is not saved, as a kill would
    EXPECT_EQ(Engine::Prefs::Shared().GetInt("pausedAt"), 5);
    Engine::Prefs::Shared().SetString("quitWith", "coins");
    app->NotifyQuit();
    Engine::Prefs::CloseShared();
    EXPECT_EQ(Engine::Prefs::Shared().GetString("quitWith"), "coins");
    Engine::Prefs::CloseShared();
}

TEST_F(ArchiveFixture, ParseErrorLinesEscapeTheFilesBytes) {
    TestSupport::WriteFile(SavePath(), kBom + "{\"level\":\xFF\x1B[2J}");
    EXPECT_FALSE(Tool::TryReadArchive());
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[2].text,
              "[json.exception.parse_error.101] parse error at line 1, column 10: syntax error while parsing value - "
              "invalid literal; last read: '\"level\":\\xFF'\n  at ArchiveLocalRWTool::TryReadArchive");
}

TEST_F(ArchiveFixture, StoredValuesGoThroughTheSettersRangeRules) {
    // Level 0 and a negative prop are ignored; the rest applies. No BOM is fine too.
    std::string text = R"({"$type":"ArchiveData, ClawMiner.Game","version":"1.0.0","level":0,"money":90,)"
                       R"("prop1":-2,"prop2":3,"prop3":1,"prop4":1,"freePP":false,"freeAM":false})";
    TestSupport::WriteFile(SavePath(), text);
    ASSERT_TRUE(Tool::IsArchiveExsit());
    ASSERT_TRUE(Tool::TryReadArchive());
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(Data().Money(), 90);
    EXPECT_EQ(Data().Prop1(), 1);
    EXPECT_EQ(Data().Prop2(), 3);
    EXPECT_FALSE(Data().FreePP);
    EXPECT_FALSE(Data().FreeAM);

    Tool::ClearArchive();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    log.Clear();
    EXPECT_FALSE(Tool::TryReadArchive());
    EXPECT_TRUE(log.Lines().empty()) << "a missing archive is the normal first start";
}

TEST_F(ArchiveFixture, AFailedWriteIsLoggedAndLeavesNoFile) {
    TestSupport::WriteFile(data / "blocker", "a file where a folder should be");
    const std::filesystem::path target = data / "blocker" / "save.dat";
    Tool::WriteInner(Tool::Serialize(Tool::Snapshot()), target.string());
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    const std::string noFolder = "Files: cannot create " + target.string() + ".tmp-";
    ASSERT_EQ(lines.size(), 4u);
    // The shared write tries twice, then the archive reports what is kept.
    EXPECT_TRUE(lines[0].starts_with(noFolder) && lines[0].ends_with(": Not a directory; trying once more")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(noFolder) && lines[1].ends_with(": Not a directory")) << lines[1];
    EXPECT_EQ(lines[2], "存档失败!");
    EXPECT_EQ(lines[3], "could not replace " + target.string() +
                            "; the previous archive is kept\n  at ArchiveLocalRWTool::WriteInner");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
}

// A writer killed at any point of a save leaves a complete archive: either
// the one before or the one being written.
TEST_F(ArchiveFixture, AWriterKilledMidSaveLeavesAReadableArchive) {
    Tool::WriteInner(Tool::Serialize(Tool::Snapshot()));
    ASSERT_TRUE(Tool::IsArchiveExsit());
    Tool::WaitForWrites();  // the worker holds no lock while the child is made

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
        ArchiveData snapshot = Tool::Snapshot();
        for (int i = 1; i < 1000000; ++i) {
            snapshot.money = i;
            snapshot.level = i % 50 + 1;
            Tool::WriteInner(Tool::Serialize(snapshot));
            if (i == 1 && ::write(ready[1], "s", 1) != 1) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

    const std::string text = SaveText();
    const Tool::ParseResult parsed = Tool::Parse(text);
    ASSERT_EQ(parsed.outcome, Tool::ParseResult::Outcome::Read);
    EXPECT_TRUE(parsed.skipped.empty());
    const ArchiveData* saved = &parsed.data;
    EXPECT_EQ(saved->level, saved->money % 50 + 1);
    ArchiveData expected = Tool::Snapshot();
    expected.money = saved->money;
    expected.level = saved->level;
    EXPECT_EQ(text, Tool::Serialize(expected));
    EXPECT_TRUE(Tool::TryReadArchive());
}

}  // namespace
