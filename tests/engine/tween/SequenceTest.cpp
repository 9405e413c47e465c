// Sequences: placement of steps, loops, nesting, and a pendulum swing.

#include "TweenTestSupport.h"

using namespace Engine;
using TweenTest::Dial;
using TweenTest::TweenFixture;

namespace {

// Gives the sequence tests linear turns of the dial as building blocks. A turn is an ordinary
// tween until it is appended; from then on the sequence plays it, and the test drives the sequence
// by stepping frames.
class SequenceTest : public TweenFixture {
protected:
    Tween Turn(float to, float seconds = 0.9f) {
        return tweens.RotateTo(dial, TweenTest::kAngle, to, seconds, RotateMode::Shortest).SetEase(Ease::Linear);
    }
    // Four 0.9 s linear turns: one swing of 3.6 s out and back both ways.
    Sequence Pendulum() {
        // The turns are made while the dial still stands at 0, yet the second has to run from 60
        // back to 0. This works because a step takes its start value when it begins, not when it
        // is created.
        return tweens.CreateSequence(&dial).Append(Turn(60)).Append(Turn(0)).Append(Turn(-60)).Append(Turn(0));
    }
};

TEST_F(SequenceTest, PendulumFinishesEachCycleOnTheFrameAndKeepsCycling) {
    std::vector<int64_t> cycles;
    Sequence swing = Pendulum().SetLoops(-1).OnStepComplete(NoteFrame(cycles));
    EXPECT_FLOAT_EQ(swing.Duration(), 3.6f);
    // A turn of 0.9 s is 54 frames and a cycle is 216. Frame 27 is half of the first turn, so 30
    // degrees; frame 215 is one frame short of the end, so 1/54 of 60 degrees is left. The second
    // row repeats offsets of the first cycle, such as 378 = 216 + 162.
    const struct {
        int64_t frame;
        float angle;
    } checks[] = {
        {27, 30}, {54, 60}, {81, 30}, {108, 0}, {162, -60}, {215, -60.0f / 54}, {216, 0},
        {243, 30}, {270, 60}, {378, -60}, {432, 0},
    };
    for (const auto& c : checks) {
        RunTo(c.frame);
        EXPECT_NEAR(dial.angle, c.angle, 1e-4f) << "frame " << c.frame;
    }
    EXPECT_EQ(cycles, (std::vector<int64_t>{216, 432}));
    EXPECT_TRUE(swing.IsPlaying());
    EXPECT_EQ(swing.CompletedLoops(), 2);
}

TEST_F(SequenceTest, PendulumWithACountCompletesAfterItsLastCycle) {
    std::vector<int64_t> cycles, done;
    Sequence swing = Pendulum().SetLoops(2).OnStepComplete(NoteFrame(cycles)).OnComplete(NoteFrame(done));
    // Runs 68 frames past the end, where a third cycle would have moved the dial away from 0.
    RunTo(500);
    EXPECT_EQ(cycles, (std::vector<int64_t>{216, 432}));
    EXPECT_EQ(done, std::vector<int64_t>{432});
    EXPECT_EQ(dial.angle, 0.0f);
    EXPECT_FALSE(swing.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, StepsAndCallbacksRunWhereTheyWerePlaced) {
    // Each step records the first frame it writes and the frame it completes.
    struct Track {
        float value = 0;
        int64_t first = -1;
        std::vector<int64_t> done;
    };
    // The steps hold references to these tracks, so they have to outlive the run of the sequence.
    Track a, b, c;
    auto step = [&](Track& track, float seconds) {
        // The tween has no owner and works through a getter and a setter, which lets the setter
        // note the frame of its first write.
        return tweens.To(nullptr, [&track] { return track.value; },
                         [this, &track](float v) { if (track.first < 0) track.first = frame; track.value = v; }, 1.0f,
                         seconds)
            .OnComplete(NoteFrame(track.done));
    };
    std::vector<int64_t> early, late, complete;
    Sequence seq = tweens.CreateSequence();
    seq.Append(step(a, 1.0f))
        .Join(step(b, 0.5f))          // with a, from 0
        .Insert(2.0f, step(c, 0.5f))  // 2.0 .. 2.5
        .AppendInterval(1.0f)         // the end moves from 2.5 to 3.5
        .AppendCallback(NoteFrame(late))
        .InsertCallback(0.25f, NoteFrame(early))
        .OnComplete(NoteFrame(complete));
    // The inserted step ends at 2.5 s, later than the first two, and the interval is added after
    // that end.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);
    RunTo(300);
    EXPECT_EQ(a.first, 1);
    EXPECT_EQ(a.done, std::vector<int64_t>{60});
    EXPECT_EQ(b.first, 1);
    EXPECT_EQ(b.done, std::vector<int64_t>{30});
    // The step begins at 2.0 s, which is exactly frame 120, and writes on that same frame. The
    // steps placed at 0 first write on frame 1, the first update there is.
    EXPECT_EQ(c.first, 120);
    EXPECT_EQ(c.done, std::vector<int64_t>{150});
    EXPECT_EQ(early, std::vector<int64_t>{15});
    // A callback placed at the very end, 3.5 s or frame 210, still runs, on the same frame on
    // which the sequence completes.
    EXPECT_EQ(late, std::vector<int64_t>{210});
    EXPECT_EQ(complete, std::vector<int64_t>{210});
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(c.value, 1.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentOnEveryLoop) {
    std::vector<int64_t> innerDone, outerDone;
    Sequence inner = tweens.CreateSequence().Append(Turn(90, 0.5f)).Append(Turn(0, 0.5f)).OnComplete(NoteFrame(innerDone));
    Sequence outer = tweens.CreateSequence()
                         .Append(tweens.To(dial, TweenTest::kValue, 5.0f, 1.0f))
                         .Append(inner)
                         .SetLoops(2)
                         .OnComplete(NoteFrame(outerDone));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    EXPECT_TRUE(inner.IsActive());
    inner.Kill();  // steps are played by their sequence: this does nothing
    // Frame 90 is 1.5 s: the first step took 1 s, and the inner sequence is 0.5 s in, at the end
    // of its turn to 90.
    RunTo(90);
    EXPECT_FLOAT_EQ(dial.angle, 90.0f);
    EXPECT_TRUE(inner.IsPlaying());
    RunTo(300);
    // The inner completion fires once in each outer loop, at 2 s and 4 s, while the outer one
    // waits for the last loop.
    EXPECT_EQ(innerDone, (std::vector<int64_t>{120, 240}));
    EXPECT_EQ(outerDone, std::vector<int64_t>{240});
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(dial.value, 5.0f);
}

TEST_F(SequenceTest, AStartedSequenceIsLockedAndRunningTweensCannotJoinOne) {
    Sequence seq = tweens.CreateSequence().Append(Turn(10, 1.0f));
    Tween running = tweens.To(dial, TweenTest::kValue, 1.0f, 0.5f);
    // The first update starts both the sequence and the separate tween, which is what makes the
    // later calls too late.
    Step();
    seq.Append(Turn(20, 1.0f)).AppendInterval(5.0f);  // too late: ignored
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Sequence fresh = tweens.CreateSequence().Append(running);  // already playing on its own
    // The refused tween adds no time, and it goes on by itself: it still reaches its target at
    // frame 30.
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.0f);
    RunTo(30);
    EXPECT_EQ(dial.value, 1.0f);
}

}  // namespace
