// GI::Settings(): the real audio manager's switches and volumes behind it,
// the language manager's language, and the in-memory vibration switch.

#include "config/settings/GameSetting.h"

#include <memory>

#include "SettingsTestSupport.h"
#include "config/InstallNetAndSettings.h"
#include "config/audio/AudioManager.h"
#include "config/language/LanguageManager.h"
#include "config/net/HttpController.h"
#include "config/settings/Visrator.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/services/Device.h"
#include "framework/GI.h"

using namespace Vantor;
using SettingsTest::SettingsFixture;

namespace {

// Exercises the settings object that GI hands out: audio calls go through to the audio manager,
// the language follows the device, and the vibration switch is a value held in the object itself.
// The constructor installs the services, then registers functions that look up the audio and
// language managers when asked. That lets the audio lookup yield nothing until a test adds an
// AudioManager component to an entity.
class GameSettingTest : public SettingsFixture {
protected:
    GameSettingTest() {
        InstallNetAndSettings();
        GI::ProvideAudioMgr([]() -> IAudioManager* { return AudioManager::Instance(); });
        GI::ProvideLanguage([]() -> ILanguageManager* { return &LanguageManager::Instance(); });
    }
    ~GameSettingTest() override {
        // Done by hand so that the application is gone before the language override is cleared;
        // left to the member's own destruction it would go afterwards.
        app.reset();
        Engine::Device::SetLanguageOverride(std::nullopt);
    }

    std::unique_ptr<Engine::Application> app = std::make_unique<Engine::Application>();
};

TEST_F(GameSettingTest, ForwardsToTheAudioManager) {
    IGameSetting* settings = GI::Settings();
    ASSERT_EQ(settings, &GameSetting::Instance());
    EXPECT_EQ(GI::Http(), &HttpController::Instance());

    // Before the audio manager exists: nothing to read, writes are dropped.
    EXPECT_FALSE(settings->SwitchBGMAudio());
    EXPECT_EQ(settings->VolumeEffect(), 0.0f);
    // The same name reads without an argument and writes with one. This 0.5 must not be kept for
    // later: the manager created below starts at its default volume.
    settings->VolumeBGM(0.5f);
    // The whole list is compared, so the two reads above must not have warned.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              std::vector<std::string>{"GameSetting: no audio manager yet; the change is dropped"});

    // From here the settings pointer fetched earlier reaches the manager, without being asked for
    // again.
    Engine::Entity::Create("AudioManager")->AddComponent<AudioManager>();
    EXPECT_TRUE(settings->SwitchBGMAudio());
    EXPECT_TRUE(settings->SwitchEffectAudio());
    EXPECT_FLOAT_EQ(settings->VolumeBGM(), AudioManager::kDefaultVolume);

    settings->SwitchBGMAudio(false);
    settings->SwitchEffectAudio(false);
    settings->VolumeBGM(1.5f);
    settings->VolumeEffect(0.25f);
    // Read from the manager itself, so the settings object cannot pass by merely remembering what
    // it was told.
    AudioManager* audio = AudioManager::Instance();
    EXPECT_FALSE(audio->OpenBGMAudio());
    EXPECT_FALSE(audio->OpenEffectAudio());
    EXPECT_FLOAT_EQ(audio->VolumeBGM(), 1.0f);  // the audio manager clamps
    EXPECT_FLOAT_EQ(settings->VolumeEffect(), 0.25f);
}

TEST_F(GameSettingTest, LanguageAndTheVibrationSwitch) {
    Engine::Device::SetLanguageOverride("Thai");
    EXPECT_EQ(GameSetting::Instance().Language(), "Thai");
    Engine::Device::SetLanguageOverride("Portuguese");  // not translated: the first supported language
    EXPECT_EQ(GameSetting::Instance().Language(), "Finnish");

    // The in-memory switch starts off whatever the real vibration switch holds.
    Visrator().IsOn(true);
    GameSetting fresh;
    EXPECT_FALSE(fresh.SwitchVibration());
    fresh.SwitchVibration(true);
    EXPECT_TRUE(fresh.SwitchVibration());
    // The switch belongs to each object: a new one is off although fresh was just turned on.
    EXPECT_FALSE(GameSetting().SwitchVibration());

    SettingData::Set("switchBGMKey", true);
    // Set leaves the value in memory, so it outlives the restart only if the settings object's
    // Save writes the SettingData store.
    fresh.Save();
    Restart();
    EXPECT_TRUE(SettingData::Get<bool>("switchBGMKey"));
}

}  // namespace
