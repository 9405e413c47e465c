// Start-up through GameLoader and scene changes through the scene controller.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "framework/GI.h"
#include "framework/GameLoader.h"
#include "framework/GameManager.h"
#include "framework/SceneController.h"
#include "framework/UniformScene.h"
#include "framework/VantorFrameworkLog.h"
#include "support/LogCapture.h"

using namespace Vantor;

namespace {

// Loads engine scenes whose only content is a GameLoader and checks what start-up leaves behind:
// the managers, the current scene logic and the log state. The fixture registers logic classes by
// scene name, hands GameManager a counting archive, then lets the loader do the rest. Archive
// reads and scene Inits write to one shared journal, which fixes their relative order. Since these
// registrations and the log switch outlive a single test, the fixture's destructor resets the
// archive, the log helper and the switch.
struct CountingArchive : IArchive {
    int reads = 0, saves = 0;
    std::vector<std::string>* journal = nullptr;
    void TryReadArchive() override {
        ++reads;
        if (journal) journal->push_back("read-archive");
    }
    void AsyncSaveArchive() override { ++saves; }
};

// The scene controller creates the logic objects from their registered class, so a test cannot
// pass them a journal; they reach the running fixture's one through this pointer.
std::vector<std::string>* g_journal = nullptr;

class MainScene : public UniformScene {
public:
    using UniformScene::UniformScene;
    void Init() override {
        UniformScene::Init();
        // Written after the base Init, so an entry means that the base part has finished.
        g_journal->push_back("init:" + SceneName());
    }
};
class GameScene : public UniformScene {
public:
    using UniformScene::UniformScene;
    void Init() override {
        UniformScene::Init();
        g_journal->push_back("init:" + SceneName());
    }
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        g_journal = &journal;
        archive->journal = &journal;
        // Must be set before a scene loads, because the archive is read while GameManager is being
        // made.
        GameManager::Archive(archive);
        SceneController::Register<MainScene>("MainScene");
        SceneController::Register<GameScene>("GameScene");
        app = std::make_unique<Engine::Application>();
        // "Unnamed" is known to the engine but has no logic class registered, which the fallback
        // test relies on.
        for (const char* name : {"MainScene", "GameScene", "Unnamed"}) {
            app->Scenes().Register(name, [](Engine::Scene& s) {
                Engine::Entity::CreateIn(s, "Loader")->AddComponent<GameLoader>();
            });
        }
    }
    ~StartupTest() override {
        // The application goes first, so anything it still runs on the way out finds the archive
        // and the journal in place.
        app.reset();
        GameManager::Archive(nullptr);
        VantorFrameworkLog::SetLogHelper(nullptr);
        // Start-up leaves the engine log switched off, and later tests need it on.
        Engine::Log::SetEnabled(true);
        g_journal = nullptr;
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (Engine::Scene* s : app->Scenes().AllScenes()) {
            // Looks at root entities only; each match adds 1 through the bool.
            for (size_t i = 0; i < s->RootCount(); ++i) n += s->Root(i)->Name() == name;
        }
        return n;
    }

    std::vector<std::string> journal;
    // Initialised before the constructor body runs, so the body can already give it the journal.
    std::shared_ptr<CountingArchive> archive = std::make_shared<CountingArchive>();
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

TEST_F(StartupTest, TwoSceneChangesKeepOneGameManagerAndReadTheArchiveOnce) {
    app->Scenes().LoadNow("MainScene");
    // The archive is read while GameManager is made, before the logic's Init.
    EXPECT_EQ(journal, (std::vector<std::string>{"read-archive", "init:MainScene"}));
    EXPECT_TRUE(log.Contains("[Scene] GameLoader : MainScene"));
    EXPECT_NE(SceneController::Instance().GetScene<MainScene>(), nullptr);
    EXPECT_EQ(SceneController::Instance().GetScene<GameScene>(), nullptr);
    EXPECT_NE(GI::ClownCtrl(), nullptr);
    app->Step();

    // Only requests the change: unlike LoadNow, it takes effect during the next Step.
    SceneController::Instance().LoadScene("GameScene");
    app->Step();
    EXPECT_NE(SceneController::Instance().GetScene<GameScene>(), nullptr);
    SceneController::Instance().LoadScene("MainScene");
    app->Step();  // the change happens at this frame's end
    app->Step();  // the new loader, marked at its creation, goes at this one's

    // Three loads (MainScene, GameScene, MainScene) but one read, since GameManager is made only
    // once.
    EXPECT_EQ(archive->reads, 1);
    EXPECT_EQ(CountNamed("GameManager"), 1);
    EXPECT_EQ(CountNamed("AudioManager"), 1);
    EXPECT_EQ(CountNamed("Loader"), 0);  // each loader removes itself
    EXPECT_EQ(CountNamed("SceneCoroutine"), 1);
    // Init runs again on the return to MainScene, while the archive entry stays single.
    EXPECT_EQ(journal, (std::vector<std::string>{"read-archive", "init:MainScene", "init:GameScene", "init:MainScene"}));
    EXPECT_EQ(app->TargetFrameRate(), 60);

    app->NotifyPause(true);
    app->NotifyPause(false);
    app->NotifyQuit();
    // Pausing, resuming and quitting together account for the three saves, and the scene changes
    // for none.
    EXPECT_EQ(archive->saves, 3);
}

TEST_F(StartupTest, AnUnknownSceneRunsWithAUniformSceneAndAttachingANonSceneClassFails) {
    app->Scenes().LoadNow("Unnamed");
    ASSERT_NE(SceneController::Instance().CurScene(), nullptr);
    EXPECT_EQ(SceneController::Instance().CurScene()->SceneName(), "UniformScene");

    // Loading has switched the log off, so it must be on again for the failure message to be
    // captured.
    Engine::Log::SetEnabled(true);
    struct NotAScene {};
    BaseScene* before = SceneController::Instance().CurScene();
    SceneController::Instance().AttachScene(SceneLogicClass::Of<NotAScene>("NotAScene"));
    // A failed attach leaves the previous logic object current.
    EXPECT_EQ(SceneController::Instance().CurScene(), before);
    EXPECT_TRUE(log.Contains("附加场景失败"));
}

TEST_F(StartupTest, AfterStartUpTheLogIsSilentEvenForTheFirstUseOfGI) {
    // The one-time flag outlives a test, so it is cleared to make the GI call below a true first
    // use.
    GI::ResetInitializationForTests();
    app->Scenes().LoadNow("MainScene");
    log.Clear();
    (void)GI::TimerMgr();  // a first use: runs the one-time initialisation
    EXPECT_TRUE(log.Lines().empty());
    // The counter-check: with the log on, the same first use does write its lines, so the silence
    // above came from the switch and not from a skipped initialisation.
    Engine::Log::SetEnabled(true);
    GI::ResetInitializationForTests();
    (void)GI::SceneCtrl();
    EXPECT_TRUE(log.Contains("GI Init Start"));
    EXPECT_TRUE(log.Contains("GI Init Completed"));
}

}  // namespace
