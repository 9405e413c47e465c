// Audio sources on the silent backend, timed by the fixed 60 fps clock: a
// one-shot of length L started at time t ends at t + L, a loop never ends.

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/media/AudioComponents.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/AudioTweens.h"
#include "engine/media/SilentAudioBackend.h"
#include "engine/tween/TweenManager.h"

namespace AudioTest {
namespace {

// Stands in endFrame for a clip that plays on; -1 cannot clash with a real end frame, as those
// start at 0.
constexpr int kNever = -1;

// One row of the end-time table. The expected end is startFrame + (length - startTime) * 60: 0.5 s
// from frame 10 gives 10 + 30 = 40, and 1/3 s from frame 5 gives 5 + 20 = 25.
struct EndCase {
    const char* name;
    double length;
    bool loop;
    int startFrame;
    double startTime;  // Time() set before Play
    int endFrame;      // first frame at which it no longer plays
};

TEST_F(AudioFixture, TestsRunOnTheSilentBackend) {
    EXPECT_TRUE(Engine::AudioSystem::IsSilent());
}

TEST_F(AudioFixture, ClipEndsOnTheFrameItsLengthIsReached) {
    // Starting 0.3 s into a 0.5 s clip leaves 0.2 s, so 12 frames. A start time past the end and
    // an empty clip both have nothing left to play, so their end frame equals their start frame.
    const std::vector<EndCase> cases = {
        {"one-shot from frame 0", 0.5, false, 0, 0, 30},
        {"one-shot from frame 10", 0.5, false, 10, 0, 40},
        {"one-shot of 1/3 s", 1.0 / 3, false, 5, 0, 25},
        {"start time 0.3 of 0.5", 0.5, false, 0, 0.3, 12},
        {"start time past the end", 0.5, false, 0, 2.0, 0},
        {"empty clip", 0.0, false, 0, 0, 0},
        {"looping", 0.5, true, 3, 0, kNever},
        {"looping from a start time", 0.5, true, 0, 0.4, kNever},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old application goes before the new one is built; with the assignment alone, both
        // would exist for a moment. The fixture's `source` belonged to the first application, so
        // each case makes its own speaker.
        app.reset();
        app = std::make_unique<Engine::Application>();
        auto* s = Engine::Entity::Create("Speaker")->AddComponent<Engine::AudioSource>();
        ToFrame(c.startFrame);
        s->Clip(MakeClip("clip", c.length));
        s->Loop(c.loop);
        s->Time(c.startTime);
        s->Play();
        if (c.endFrame == kNever) {
            // 600 frames are 10 s, twenty passes of the 0.5 s clip, so a loop that ended after
            // some passes would show.
            ToFrame(600);
            EXPECT_TRUE(s->IsPlaying());
            continue;
        }
        // A case that ends on its start frame has no earlier frame on which it plays, and ToFrame
        // only steps forward.
        if (c.endFrame > c.startFrame) {
            ToFrame(c.endFrame - 1);
            EXPECT_TRUE(s->IsPlaying()) << "frame " << app->GetTime().Frame();
        }
        ToFrame(c.endFrame);
        EXPECT_FALSE(s->IsPlaying()) << "frame " << app->GetTime().Frame();
        EXPECT_NEAR(s->Time(), 0.0, 1e-9) << "an ended clip starts again from 0";
    }
}

TEST_F(AudioFixture, LoopWrapsItsPositionAndEndsThePassWhenLoopingIsSwitchedOff) {
    source->Clip(MakeClip("loop", 0.5));
    source->Loop(true);
    source->Play();
    ToFrame(75);  // 1.25 s: third pass, 0.25 s in
    EXPECT_NEAR(source->Time(), 0.25, 1e-9);
    // The third pass runs from 1.0 to 1.5 s. Switching looping off at 1.25 s does not cut it
    // short, so the source still plays on frame 89.
    source->Loop(false);
    ToFrame(89);
    EXPECT_TRUE(source->IsPlaying());
    ToFrame(90);  // the pass that was playing ends at 1.5 s
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, PlayingAgainOrAnotherClipCutsOffTheEarlierPlay) {
    auto& backend = Engine::AudioSystem::Backend();
    source->Clip(MakeClip("long", 2.0));
    source->Play();
    // Kept because ClipVoice() names the new voice after the next Play, and the backend must still
    // be asked about this one.
    const Engine::VoiceId first = source->ClipVoice();
    ToFrame(30);

    source->Play();  // restart: the earlier voice is gone, time is back at 0
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);
    const Engine::VoiceId second = source->ClipVoice();

    source->Clip(MakeClip("short", 0.2));  // a new clip stops the old at once
    EXPECT_FALSE(backend.IsPlaying(second));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    ToFrame(41);
    EXPECT_TRUE(source->IsPlaying());
    ToFrame(42);  // 0.2 s after frame 30, not 2 s
    EXPECT_FALSE(source->IsPlaying());
    // The last voice has ended but still counts on this frame. Had the restart or the clip change
    // left its old voice behind, the count would be two or three.
    EXPECT_EQ(backend.VoiceCount(), 1u) << "only the last voice is left";
}

TEST_F(AudioFixture, SeekWhilePlayingMovesTheEnd) {
    source->Clip(MakeClip("clip", 1.0));
    source->Play();
    ToFrame(6);
    // At frame 6 the clip has played 0.1 s and would end on frame 60. The seek leaves 0.1 s, which
    // is 6 frames, so the end moves to frame 12.
    source->Time(0.9);  // 0.1 s left
    EXPECT_NEAR(source->Time(), 0.9, 1e-9);
    ToFrame(11);
    EXPECT_TRUE(source->IsPlaying());
    ToFrame(12);
    EXPECT_FALSE(source->IsPlaying());
    // The value lies beyond the 1 s clip and is still read back unchanged: a stopped source only
    // remembers it.
    source->Time(5.0);  // stopped: only where the next Play starts
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 5.0, 1e-9);
}

TEST_F(AudioFixture, PauseFreezesThePositionAndStopEndsEverything) {
    source->Clip(MakeClip("clip", 1.0));
    source->Play();
    source->PlayOneShot(MakeClip("shot", 0.5));
    // 12 frames are 0.2 s, so the clip has 0.8 s left and the one-shot 0.3 s when the pause
    // begins.
    ToFrame(12);
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    // The pause lasts 288 frames, or 4.8 s. That is longer than either sound, so a position that
    // kept running would have reached its end.
    ToFrame(300);
    EXPECT_NEAR(source->Time(), 0.2, 1e-9);
    // A paused one-shot is not counted as playing, yet it is kept: the count is back at 1 after
    // UnPause.
    EXPECT_EQ(source->PlayingOneShots(), 0u);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 1u) << "the one-shot was paused with it";
    // The 0.8 s left are 48 frames counted from the resume at frame 300, so 347 is the last frame
    // that plays.
    ToFrame(300 + 47);
    EXPECT_TRUE(source->IsPlaying());
    ToFrame(300 + 48);  // 0.8 s left at the pause
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->PlayOneShot(MakeClip("shot", 0.5));
    // Unlike Pause, Stop drops the voices themselves: the backend count is 0 at once, with no
    // frame stepped in between.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 0u);
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);
    EXPECT_EQ(Engine::AudioSystem::Backend().VoiceCount(), 0u);
}

TEST_F(AudioFixture, OneShotsOverlapTheClipAndEachOther) {
    auto& backend = Engine::AudioSystem::Backend();
    source->Clip(MakeClip("music", 10.0));
    source->Loop(true);
    source->Play();
    source->PlayOneShot(MakeClip("coin", 0.5));
    source->PlayOneShot(MakeClip("clank", 0.2));  // same frame: both sound
    // A second source shows that one-shots are counted per source, although both use the same
    // backend.
    auto* other = Engine::Entity::Create("Other")->AddComponent<Engine::AudioSource>();
    other->PlayOneShot(MakeClip("click", 0.5));
    EXPECT_EQ(source->PlayingOneShots(), 2u);
    EXPECT_EQ(other->PlayingOneShots(), 1u);
    // The 0.2 s clip ends on frame 12 and the two 0.5 s clips on frame 30, so each end is checked
    // on its own.
    ToFrame(11);
    EXPECT_EQ(source->PlayingOneShots(), 2u);
    ToFrame(12);
    EXPECT_EQ(source->PlayingOneShots(), 1u);
    ToFrame(30);
    EXPECT_EQ(source->PlayingOneShots(), 0u);
    EXPECT_EQ(other->PlayingOneShots(), 0u);
    EXPECT_TRUE(source->IsPlaying()) << "one-shots never touch the source's clip";
    // The voices of ended one-shots are counted only after one more step, which leaves the looping
    // music as the single voice.
    Frames(1);
    EXPECT_EQ(backend.VoiceCount(), 1u) << "ended one-shots give their voices back";
}

TEST_F(AudioFixture, DisabledSourceIsSilentAndPlayOnEnableStartsItAgain) {
    source->Clip(MakeClip("music", 4.0));
    source->Loop(true);
    source->PlayOnEnable(true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    source->Enabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Plays asked of a disabled source are dropped, not queued: no voice exists now, and the coin
    // is not expected later either.
    source->Play();
    source->PlayOneShot(MakeClip("coin", 0.5));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 0u);
    EXPECT_EQ(Engine::AudioSystem::Backend().VoiceCount(), 0u);

    // The wait tells a restart from a resume: had the loop kept running while disabled, its
    // position would be 0.5 s and not 0.
    ToFrame(30);
    source->Enabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0, 1e-9);

    source->GetEntity().SetActive(false);  // an inactive entity silences it too
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, StreamedSourcesShareTheOneMusicStream) {
    auto* second = Engine::Entity::Create("Music2")->AddComponent<Engine::AudioSource>();
    // Both sources get the same settings, so only the order of the Play calls decides which one
    // holds the music stream.
    for (auto* s : {source, second}) {
        s->Streamed(true);
        s->Loop(true);
        s->Clip(MakeClip("music", 3.0));
    }
    source->Play();
    source->PlayOneShot(MakeClip("coin", 0.5));  // one-shots stay on effect channels
    second->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 1u);
}

TEST_F(AudioFixture, VolumeFadeReachesItsTargetOnTheLastFrameAndDrivesTheVoices) {
    // The volume of a single voice is read through the silent backend's own type. A reference cast
    // throws std::bad_cast if another backend is running, which fails the test here and not in a
    // later check.
    auto& backend = dynamic_cast<Engine::SilentAudioBackend&>(Engine::AudioSystem::Backend());
    source->Clip(MakeClip("music", 5.0));
    source->Loop(true);
    source->Play();
    source->PlayOneShot(MakeClip("coin", 2.0), 0.5f);
    // 0.5 s are 30 frames, so frame 29 must still lie strictly between the two volumes and frame
    // 30 must hit the target exactly.
    Engine::Tweens::FadeVolume(*source, 0.2f, 0.5f).SetEase(Engine::Ease::InOutQuad);
    ToFrame(29);
    EXPECT_GT(source->Volume(), 0.2f);
    EXPECT_LT(source->Volume(), 1.0f);
    ToFrame(30);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    // The voice must have the faded volume on the same frame as the source, not one frame later.
    EXPECT_FLOAT_EQ(backend.Volume(source->ClipVoice()), 0.2f);
    source->PlayOneShot(MakeClip("coin", 1.0), 0.5f);
    source->Volume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    // This fade lasts 60 frames and is still running when its source is destroyed, so a count of 0
    // tweens after two frames means it was ended early.
    Engine::Tweens::FadeVolume(*source, 0.0f, 1.0f);
    Engine::Entity::Destroy(&source->GetEntity());
    Frames(2);  // the fade ends with its source, and the voices with it
    EXPECT_EQ(app->Tweens().ActiveCount(), 0u);
    EXPECT_EQ(backend.VoiceCount(), 0u);
}

TEST_F(AudioFixture, TemplateValuesSurviveACopy) {
    Engine::RegisterAudioComponents();
    // No clip is set on the template, so the copied play-on-enable flag can be checked without the
    // copy starting a voice.
    source->Loop(true);
    source->Volume(0.4f);
    source->PlayOnEnable(true);
    source->Streamed(true);
    Engine::Entity* copy = Engine::Entity::Instantiate(source->GetEntity());
    auto* copied = copy->GetComponent<Engine::AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Loop());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.4f);
    EXPECT_TRUE(copied->PlayOnEnable());
    EXPECT_TRUE(copied->Streamed());
    EXPECT_FALSE(copied->IsPlaying()) << "without a clip, enabling plays nothing";
}

}  // namespace
}  // namespace AudioTest
