// Scene changes: their order, when they happen, async progress, kept objects.

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"

using namespace Engine;
using CoreTest::CoreFixture;
using CoreTest::Journal;
using CoreTest::JournalRecorder;

namespace {

// Registers two small scenes whose builders, components and load listeners write into one journal,
// then compares that journal with the expected order of a scene change. LoadNow sets up the
// starting scene, while Load and LoadAsync only make requests that take effect as frames are
// stepped. Both scenes use the same entity names, so component tags and the active scene name show
// which of them is live.
class SceneTest : public CoreFixture {
protected:
    SceneTest() {
        // Each scene: a start-up object first, then one more object.
        for (const char* name : {"MainScene", "GameScene"}) {
            std::string n = name;
            // The builder runs later, when the scene is loaded, so it must hold its own copy of
            // the name: n ends with this loop pass.
            app->Scenes().Register(n, [this, n](Scene& scene) {
                journal.push_back("build:" + n);
                Entity::CreateIn(scene, "GameLoader")->AddComponent<JournalRecorder>(n + ".loader");
                Entity::CreateIn(scene, "Field")->AddComponent<JournalRecorder>(n + ".field");
            });
        }
        app->Scenes().AddUnloadedListener([this](Scene& s) { journal.push_back("unloaded:" + s.Name()); });
        app->Scenes().AddLoadedListener([this](Scene& s) { journal.push_back("loaded:" + s.Name()); });
    }
};

TEST_F(SceneTest, ChangeRunsTeardownThenNoticeThenNewSceneThenNotice) {
    ASSERT_TRUE(app->Scenes().LoadNow("MainScene"));
    Frames(1);
    // Drops the entries from the first load and frame, so the expected list begins with the frame
    // that performs the change.
    journal.clear();

    app->Scenes().Load("GameScene");
    EXPECT_TRUE(journal.empty());  // never inside the caller
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "MainScene");
    Frames(1);
    // The old scene still gets its update in this frame. Each object is then disabled and
    // destroyed before the next one is touched, and the unloaded notice comes before the new scene
    // is built. The new objects have no update entry because their first update belongs to the
    // following frame.
    EXPECT_EQ(journal, (Journal{"MainScene.loader:update", "MainScene.field:update",
                                "MainScene.loader:disable", "MainScene.loader:destroy",
                                "MainScene.field:disable", "MainScene.field:destroy", "unloaded:MainScene",
                                "build:GameScene", "GameScene.loader:create", "GameScene.loader:enable",
                                "GameScene.field:create", "GameScene.field:enable", "loaded:GameScene"}));
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "GameScene");
    EXPECT_EQ(Entity::Find("GameLoader")->GetComponent<JournalRecorder>()->tag, "GameScene.loader");
}

TEST_F(SceneTest, KeptObjectsSurviveAndUnknownScenesAreRefused) {
    app->Scenes().LoadNow("MainScene");
    Entity* manager = Entity::Create("GameManager");
    manager->AddComponent<JournalRecorder>("manager");
    app->Scenes().KeepAcrossLoads(*manager);
    // A Ref tests false once its entity is gone, so it can be checked after the change without
    // touching a pointer that may dangle.
    Ref<Entity> kept(manager);
    app->Scenes().Load("GameScene");
    // The refused request must not cancel or replace the valid one made just before it.
    app->Scenes().Load("NoSuchScene");
    Frames(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "manager:destroy"), 0);
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "GameScene");
    EXPECT_TRUE(log.Contains("scene 'NoSuchScene' is not registered"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndSwitchesAtAFrameEnd) {
    app->Scenes().LoadNow("MainScene");
    auto op = app->Scenes().LoadAsync("GameScene");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    // The first frame only advances the progress value; the switch comes at the end of the second.
    // Code that polls the operation can therefore see a value between 0 and 1 while the old scene
    // is still active.
    Frames(1);
    EXPECT_FALSE(op->IsDone());
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "MainScene");
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "GameScene");
}

TEST_F(SceneTest, LoadRequestedDuringTeardownWaitsForTheNextFrameEnd) {
    app->Scenes().LoadNow("MainScene");
    Entity::Find("Field")->GetComponent<JournalRecorder>()->onHook = [this](CoreTest::Recorder&, const std::string& h) {
        // The hook is called for other events too, so it filters for destroy, which happens in the
        // middle of the switch to GameScene. The request made there must be neither lost nor
        // carried out inside the running switch: GameScene is active after one frame, MainScene
        // after the next.
        if (h == "destroy") app->Scenes().Load("MainScene");
    };
    app->Scenes().Load("GameScene");
    Frames(1);
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "GameScene");
    Frames(1);
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "MainScene");
}

TEST_F(SceneTest, ReleaseHooksRunOnRequest) {
    int released = 0;
    int token = app->Scenes().AddReleaseHook([&] { ++released; });
    app->Scenes().ReleaseUnusedAssets();
    // Release hooks share their token removal with the scene listeners. The second request below
    // must then leave the count at 1.
    app->Scenes().RemoveListener(token);
    app->Scenes().ReleaseUnusedAssets();
    EXPECT_EQ(released, 1);
}

}  // namespace
