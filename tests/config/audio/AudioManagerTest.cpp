// The audio manager: switches and volumes kept in the real preferences store
// across restarts, effects and music played from the packed "audio" bundle,
// and the music cross-fade timed on the fixed 60 fps clock.

#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "config/audio/AudioConfig.h"
#include "engine/media/AudioClip.h"

namespace AudioConfigTest {
namespace {

using Vantor::AudioConfig;
using Vantor::AudioManager;

// Checks the audio manager's settings, effects and music by calling it and then reading the two
// sources it drives, music() and effect(), along with the preferences store and the log. Restart()
// is followed by checks on the stored settings, so manager has to be read afresh after it. ToFrame
// takes a frame number and not a count of frames to add; at 60 frames a second, fade times turn
// into exact frames.
TEST_F(AudioManagerFixture, FirstRunSavesBothSwitchesOnAndBothVolumesAtPointEight) {
    EXPECT_TRUE(manager->OpenBGMAudio());
    EXPECT_TRUE(manager->OpenEffectAudio());
    EXPECT_FLOAT_EQ(manager->VolumeBGM(), 0.8f);
    EXPECT_FLOAT_EQ(manager->VolumeEffect(), 0.8f);
    EXPECT_FLOAT_EQ(music().Volume(), 0.8f);
    EXPECT_TRUE(music().Enabled());
    EXPECT_EQ(AudioManager::Instance(), manager);

    Vantor::SettingData::Unload();  // read back what reached the disk
    // The store holds texts: a switch is True with a capital letter, and a volume is written as
    // 0.8 without trailing zeros.
    EXPECT_EQ(Vantor::SettingData::Get(AudioManager::switchBGMKey), "True");
    EXPECT_EQ(Vantor::SettingData::Get(AudioManager::SwitchEffectAudioKey), "True");
    EXPECT_EQ(Vantor::SettingData::Get(AudioManager::bgmVolumeKey), "0.8");
    EXPECT_EQ(Vantor::SettingData::Get(AudioManager::effectVolumeKey), "0.8");
}

TEST_F(AudioManagerFixture, SwitchesAndVolumesSurviveARestart) {
    // Each of these names is a pair: with an argument it sets the value, without one it reads it.
    manager->OpenBGMAudio(false);
    manager->OpenEffectAudio(false);
    manager->VolumeBGM(0.25f);
    manager->VolumeEffect(0.5f);
    EXPECT_FALSE(music().Enabled());

    Restart();
    EXPECT_FALSE(manager->OpenBGMAudio());
    EXPECT_FALSE(manager->OpenEffectAudio());
    EXPECT_FLOAT_EQ(manager->VolumeBGM(), 0.25f);
    EXPECT_FLOAT_EQ(manager->VolumeEffect(), 0.5f);
    EXPECT_FALSE(music().Enabled()) << "music off at start leaves its source disabled";
    EXPECT_FLOAT_EQ(music().Volume(), 0.25f);

    // Only the music switch is turned back on; the effect switch must still be off after the
    // restart, as the two are stored apart.
    manager->OpenBGMAudio(true);
    Restart();
    EXPECT_TRUE(manager->OpenBGMAudio());
    EXPECT_TRUE(music().Enabled());
    EXPECT_FALSE(manager->OpenEffectAudio());
}

TEST_F(AudioManagerFixture, VolumesAreClampedBeforeTheyAreStored) {
    struct Case {
        float set, stored;
    };
    // 1.5 is cut to 1, -1 is raised to 0 and 0.35 passes unchanged. NAN needs its own case because
    // every ordered comparison with it is false, so a plain range check could let it through; it
    // must end as 0.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.35f, 0.35f}, Case{NAN, 0.0f}}) {
        SCOPED_TRACE(c.set);
        manager->VolumeBGM(c.set);
        manager->VolumeEffect(c.set);
        // After the restart the volumes come from the store, not from the values just set.
        Restart();
        EXPECT_FLOAT_EQ(manager->VolumeBGM(), c.stored);
        EXPECT_FLOAT_EQ(manager->VolumeEffect(), c.stored);
        EXPECT_FLOAT_EQ(music().Volume(), c.stored);
    }
}

TEST_F(AudioManagerFixture, EffectsOverlapAndBlockEffectsCutEachOtherOff) {
    manager->VolumeEffect(0.6f);
    manager->PlayEffect(AudioConfig::Catch);
    manager->PlayEffect(AudioConfig::GetCoin);  // the same frame: both sound
    EXPECT_EQ(effect().PlayingOneShots(), 2u);
    EXPECT_FLOAT_EQ(effect().Volume(), 0.6f);

    manager->PlayBlockEffect(AudioConfig::GetCoin);
    // The voice is remembered so that a different one afterwards shows that the second block
    // effect replaced the first.
    const Engine::VoiceId coin = effect().ClipVoice();
    manager->PlayBlockEffect(AudioConfig::Catch);
    EXPECT_NE(effect().ClipVoice(), coin);
    ASSERT_TRUE(effect().Clip());
    EXPECT_EQ(effect().Clip()->Name(), "Assets/Audios/Catch.wav");
    EXPECT_TRUE(effect().IsPlaying());
    EXPECT_EQ(effect().PlayingOneShots(), 2u) << "a block effect leaves the one-shots alone";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(AudioManagerFixture, EffectsSwitchedOffPlayNothingAndLogNothing) {
    manager->OpenEffectAudio(false);
    // Drops the lines logged so far, because the check at the end wants an empty log. Missing
    // files and a null clip must stay silent too, so the switch has to be tested before any of
    // them is reported.
    log.Clear();
    manager->PlayEffect(AudioConfig::Catch);
    manager->PlayEffect("Missing.mp3");
    manager->PlayEffect(std::shared_ptr<Engine::AudioClip>{});
    manager->PlayBlockEffect(AudioConfig::Button);
    manager->PlayBlockEffect("Missing.mp3");
    EXPECT_EQ(effect().PlayingOneShots(), 0u);
    EXPECT_FALSE(effect().IsPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerFixture, MissingSoundsAreLoggedAndPlayNothing) {
    // Music has to be playing first, so that the failed calls below can be shown to leave it
    // alone.
    manager->PlayBGM(AudioConfig::BGM, true);
    log.Clear();
    manager->PlayEffect("Missing.mp3");
    manager->PlayBlockEffect("Missing.mp3");
    manager->PlayBGM("Missing.mp3", true);
    manager->PlayBGMWithTween("Missing.mp3", true, 1.0f, 1.0f);
    // The typed empty pointer picks the overload that takes a clip, which reports null with a text
    // of its own.
    manager->PlayEffect(std::shared_ptr<Engine::AudioClip>{});
    const std::string missing = "音效[Assets/Audios/Missing.mp3]未找到，请检测";
    // One error for each call, in order. No frame has run yet, so the fading call must report its
    // missing file at once and not when the tracks would change.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              (std::vector<std::string>{missing, missing, missing, missing, "音效_clip为 null，请检测"}));
    EXPECT_EQ(effect().PlayingOneShots(), 0u);
    EXPECT_FALSE(effect().IsPlaying());

    ToFrame(120);  // the music that was playing goes on, at full volume: no fade started
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(music().Clip()->Name(), "Assets/Audios/BGM.wav");
    EXPECT_FLOAT_EQ(music().Volume(), 0.8f);
}

TEST_F(AudioManagerFixture, CrossFadeSwitchesTrackAndReachesTheTargetOnTheRightFrames) {
    manager->PlayBGM(AudioConfig::BGM, true);
    // Out over 0.5 s (frames 1-30), then in over 1 s from frame 30 (done at frame 90).
    manager->PlayBGMWithTween(AudioConfig::FlyCoin, true, 1.0f, 0.5f);
    // Frame 15 is 0.25 s into the 0.5 s fade-out, so the volume has gone from 0.8 to 0.4.
    ToFrame(15);
    EXPECT_NEAR(music().Volume(), 0.4f, 1e-5) << "half way through an in-out fade is half the volume";
    ToFrame(29);
    EXPECT_GT(music().Volume(), 0.0f);
    EXPECT_EQ(music().Clip()->Name(), "Assets/Audios/BGM.wav");
    // The fade-in time is passed before the fade-out time: 0.5 s out takes 30 frames, and 1 s in
    // takes 60 more. The track changes on the frame where the volume reaches 0, so the change is
    // not heard.
    ToFrame(30);
    EXPECT_EQ(music().Clip()->Name(), "Assets/Audios/FlyCoin.wav");
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_TRUE(music().Loop());
    EXPECT_FLOAT_EQ(music().Volume(), 0.0f);
    ToFrame(89);
    EXPECT_LT(music().Volume(), 0.8f);
    ToFrame(90);
    EXPECT_FLOAT_EQ(music().Volume(), 0.8f);
}

TEST_F(AudioManagerFixture, CrossFadeToATableRowStartsAtItsTimeAndRisesToItsVolume) {
    // The row gives its own volume, 0.5, and a start time of 2 s into the track.
    const Vantor::AudioSoundConfigItem row{"Theme", "BGM.wav", 0.5f, 2.0f};
    struct Case {
        const char* name;
        float musicVolume;
        float target;
    };
    // The row's volume replaces the music volume and is not multiplied with it: the target is 0.5,
    // not 0.4. A music volume of 0 still wins, so muted music stays silent.
    for (const Case c : {Case{"row volume", 0.8f, 0.5f}, Case{"music volume 0", 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Restart();
        manager->VolumeBGM(c.musicVolume);
        manager->PlayBGMWithTween(row, false, 0.5f, 0.5f);
        // Had this call taken effect, the track would be looping at frame 30.
        manager->PlayBGMWithTween(std::nullopt, true, 0.1f, 0.1f);  // no row: nothing changes
        ToFrame(30);
        EXPECT_TRUE(music().IsPlaying());
        EXPECT_FALSE(music().Loop());
        // The new track starts on this very frame, so its time is still exactly the row's 2 s.
        EXPECT_NEAR(music().Time(), 2.0, 1e-9);
        ToFrame(60);
        EXPECT_FLOAT_EQ(music().Volume(), c.target);
    }
}

TEST_F(AudioManagerFixture, ALaterCrossFadeOrPlayWinsOverOneUnderWay) {
    manager->PlayBGMWithTween(AudioConfig::FlyCoin, true, 0.5f, 0.5f);
    ToFrame(10);
    // At frame 10 the volume is partly down and the track has not changed. PlayBGM must end that
    // fade and restore the volume, or FlyCoin would take over at frame 30.
    manager->PlayBGM(AudioConfig::BGM, true);
    ToFrame(120);
    EXPECT_EQ(music().Clip()->Name(), "Assets/Audios/BGM.wav");
    EXPECT_FLOAT_EQ(music().Volume(), 0.8f);

    manager->PlayBGMWithTween(AudioConfig::FlyCoin, true, 0.5f, 0.5f);
    ToFrame(130);
    // The fade begun at frame 120 would bring in FlyCoin at 150. This one starts at 130, changes
    // the track at 160 and is done at 190, well before the check at 300.
    manager->PlayBGMWithTween(AudioConfig::GetCoin, true, 0.5f, 0.5f);
    ToFrame(300);
    EXPECT_EQ(music().Clip()->Name(), "Assets/Audios/GetCoin.wav");
    EXPECT_FLOAT_EQ(music().Volume(), 0.8f);
}

TEST_F(AudioManagerFixture, MusicSwitchSilencesTheTrackAndBringsItBack) {
    manager->OpenBGMAudio(false);
    manager->PlayBGM(AudioConfig::BGM, true);
    EXPECT_FALSE(music().IsPlaying()) << "PlayBGM ignores the switch, the disabled source stays silent";
    // Restarting must not get round the switch: the source is still disabled.
    manager->RestartBGM();
    EXPECT_FALSE(music().IsPlaying());

    ToFrame(30);
    manager->OpenBGMAudio(true);  // switched on: the track starts
    EXPECT_TRUE(music().IsPlaying());
    ToFrame(60);
    manager->PauseBGM();  // an ad shows
    EXPECT_FALSE(music().IsPlaying());
    // The track was switched on at frame 30 and paused at frame 60, so it has played for 0.5 s;
    // the silent frames before do not count.
    EXPECT_NEAR(music().Time(), 0.5, 1e-9);
    manager->RestartBGM();  // the ad closed
    EXPECT_TRUE(music().IsPlaying());
    // Restarting goes back to the beginning and does not resume at 0.5 s.
    EXPECT_NEAR(music().Time(), 0.0, 1e-9);
    manager->StopBGM();
    EXPECT_FALSE(music().IsPlaying());
}

TEST_F(AudioManagerFixture, MissingAudioBundleIsLoggedNotThrown) {
    auto& assets = Vantor::AssetsManager::Instance();
    // The audio bundle must be unloaded first, or it would be served from memory and the empty
    // folder would not matter.
    assets.RemoveAllAssetBundle();
    Engine::Testing::TempFolder empty;
    Engine::ContentPaths::SetStreamingAssetsDir(empty.Path());
    log.Clear();
    // Loading a bundle that is not there throws in AssetsManager; here that must end as log lines,
    // one for the bundle and one for the sound.
    EXPECT_NO_THROW(manager->PlayEffect(AudioConfig::Button));
    // The temporary folder goes at the end of this test, so the path is reset while the folder
    // still exists.
    Engine::ContentPaths::ResetOverrides();
    assets.RemoveAllAssetBundle();
    EXPECT_TRUE(log.Contains("audio: the bundle \"audio\" cannot be loaded"));
    EXPECT_TRUE(log.Contains("音效[Assets/Audios/Button.mp3]未找到，请检测"));
    EXPECT_EQ(effect().PlayingOneShots(), 0u);
}

}  // namespace
}  // namespace AudioConfigTest
