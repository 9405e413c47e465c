// The looping player with gentle start and stop.

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "config/audio/AudioPlayer.h"
#include "engine/media/AudioClip.h"

namespace AudioConfigTest {
namespace {

using Vantor::AudioPlayer;

// Steps the application to chosen frames and checks one looping player there, first with a gentle
// start and stop, then with both switched off. The gentle start rises over 60 frames to the
// manager's music volume, and the gentle stop falls over 36. SetStart is called before Init or
// Reset because those begin the playing.
TEST_F(AudioManagerFixture, PlayerFadesInToTheMusicVolumeAndOutToASilentStop) {
    Engine::Entity* entity = Engine::Entity::Create("BGM.mp3");  // the sound is named like the object
    auto* source = entity->AddComponent<Engine::AudioSource>();
    auto* player = entity->AddComponent<AudioPlayer>();
    manager->VolumeBGM(0.5f);
    player->SetStart(true);
    player->Init(source);
    EXPECT_EQ(player->state(), AudioPlayer::State::Begin);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(source->Loop());
    ToFrame(30);
    // Half of the fade has passed: 0.5 * 30 / 60 = 0.25.
    EXPECT_NEAR(source->Volume(), 0.25f, 1e-5);
    ToFrame(59);
    EXPECT_EQ(player->state(), AudioPlayer::State::Begin);
    ToFrame(60);
    EXPECT_EQ(player->state(), AudioPlayer::State::Normal);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);

    player->SetStop(true);
    ToFrame(60 + 35);
    EXPECT_EQ(player->state(), AudioPlayer::State::End);
    EXPECT_GT(source->Volume(), 0.0f);
    ToFrame(60 + 36);
    EXPECT_EQ(player->state(), AudioPlayer::State::Over);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(source->Clip());

    player->SetStart(false);
    player->Reset();  // plays again at once at full volume
    EXPECT_TRUE(player->isPlaying());
    player->SetStop(false);
    // Only 4 frames pass after frame 96, too few for the 36-frame fade, so reaching Over shows the
    // stop was immediate.
    ToFrame(100);
    EXPECT_EQ(player->state(), AudioPlayer::State::Over);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace AudioConfigTest
