// The "AudioManager" object made by the first scene's start-up: one for the
// run, reached through GI, and playing on across scene changes.

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "config/audio/AudioConfig.h"
#include "engine/core/Scene.h"
#include "framework/GI.h"
#include "framework/GameLoader.h"

namespace AudioConfigTest {
namespace {

// Starts an application with two scenes that each hold a GameLoader, then switches between them to
// show that the audio manager is made once and survives. The constructor sets the data folder,
// assets and audio installation before any scene loads, because the loader's start-up relies on
// them. The destructor takes the application down first, while those global settings still stand.
class AudioStartupTest : public ::testing::Test {
protected:
    AudioStartupTest() {
        Engine::DataFolder::Set(folder.Path().string());
        Vantor::SettingData::Unload();
        Vantor::GameLoader::KeepPlatformLog(true);
        Vantor::AssetsManager::ProvideToGI();
        Vantor::InstallAudio();
        app = std::make_unique<Engine::Application>();
        for (const char* name : {"First", "Second"}) {
            // Both scenes get a loader, so the second start-up has the chance to make a duplicate
            // manager.
            app->Scenes().Register(name, [](Engine::Scene& s) {
                Engine::Entity::CreateIn(s, "Loader")->AddComponent<Vantor::GameLoader>();
            });
        }
    }
    ~AudioStartupTest() override {
        app.reset();
        Vantor::GameLoader::KeepPlatformLog(false);
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
        Vantor::SettingData::Unload();
        Engine::DataFolder::Reset();
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (Engine::Scene* s : app->Scenes().AllScenes()) {
            // Only root objects are counted, over all scenes; the comparison adds 1 for a matching
            // name and 0 otherwise.
            for (size_t i = 0; i < s->RootCount(); ++i) n += s->Root(i)->Name() == name;
        }
        return n;
    }

    // Declared first, so it is destroyed last, after the application and the log capture.
    Engine::Testing::TempFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

TEST_F(AudioStartupTest, FirstSceneMakesOneManagerThatPlaysOnAcrossSceneChanges) {
    ASSERT_TRUE(app->Scenes().LoadNow("First"));
    Vantor::AudioManager* manager = Vantor::AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Vantor::GI::AudioMgr(), manager);
    EXPECT_EQ(manager->GetEntity().Name(), "AudioManager");
    EXPECT_TRUE(Vantor::SettingData::ContainsKey(Vantor::AudioManager::switchBGMKey)) << "the first run's defaults";

    manager->PlayBGM(Vantor::AudioConfig::BGM, true);
    app->Scenes().Load("Second");
    // Load only requests the change, unlike LoadNow; the step carries it out.
    app->Step();
    app->Scenes().Load("First");
    app->Step();
    // The pointer alone would not reveal a second object, so the objects are counted too.
    EXPECT_EQ(Vantor::AudioManager::Instance(), manager);
    EXPECT_EQ(CountNamed("AudioManager"), 1);
    EXPECT_TRUE(manager->audioBackground()->IsPlaying());
}

}  // namespace
}  // namespace AudioConfigTest
