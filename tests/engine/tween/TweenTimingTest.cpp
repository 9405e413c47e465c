// When tweens complete, what they hold on the way, loops, delays and easings.

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/Ease.h"

using namespace Engine;
using TweenTest::Dial;
using TweenTest::TweenFixture;

namespace {

using TweenTimingTest = TweenFixture;

// Runs tweens on the fixture's own manager at sixty frames to the second and checks both the
// animated values and the exact frames in which callbacks fire. The frame counter and the
// manager's clock are shared state that must move together, so a table loop that rewinds one
// resets the other too and lets no tween run across the rewind. Callbacks keep references to local
// vectors, so a tween has to finish or be killed before those go out of scope. The ease curves are
// also sampled directly, without a manager.
TEST_F(TweenTimingTest, CompletesOnTheFrameItsDurationEndsWithTheExactEndValue) {
    struct Case {
        int64_t startFrame;  // frames run before the tween starts
        float duration;
        int64_t expected;    // frame of completion
    };
    // Completion is due at start + duration * 60: start 3 with 0.7 s gives 3 + 42 = 45. A zero
    // duration still waits for one update, so a start at 7 completes in frame 8, not inside the
    // call that creates the tween.
    const Case cases[] = {
        {0, 3.6f, 216}, {10, 3.6f, 226}, {0, 0.9f, 54}, {3, 0.7f, 45}, {500, 100.3f, 500 + 6018}, {7, 0.0f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startFrame << " duration " << c.duration);
        frame = 0;
        tweens.SetTime(0);
        dial.value = 0;
        RunTo(c.startFrame);
        std::vector<int64_t> done;
        const float end = 123.456f;
        Tween t = tweens.To(dial, TweenTest::kValue, end, c.duration).SetEase(Ease::Linear).OnComplete(NoteFrame(done));
        RunTo(c.expected - 1);
        EXPECT_TRUE(done.empty());
        if (c.duration > 0) {
            EXPECT_NE(dial.value, end);
        }
        Step();
        EXPECT_EQ(done, std::vector<int64_t>{c.expected});
        EXPECT_EQ(dial.value, end);
        EXPECT_FALSE(t.IsActive());
        Frames(3);
        EXPECT_EQ(done.size(), 1u);
    }
}

// The delay takes 30 frames, so the tween runs from frame 30 to 90. At frame 60 it holds 4 + (10 -
// 4) * 0.5 = 7; a start value taken at creation, 0, would give 5.
TEST_F(TweenTimingTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    std::vector<int64_t> done;
    tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(NoteFrame(done));
    RunTo(15);
    EXPECT_EQ(dial.writes, 0);
    dial.value = 4;  // moved by someone else during the wait
    RunTo(60);       // half way through the run
    EXPECT_FLOAT_EQ(dial.value, 7.0f);
    RunTo(90);
    EXPECT_EQ(done, std::vector<int64_t>{90});
    EXPECT_EQ(dial.value, 10.0f);
}

TEST_F(TweenTimingTest, LoopsRestartOrYoyoAndCountTheirSteps) {
    struct Case {
        int loops;
        LoopType type;
        float at75;  // a quarter into the second loop
        float final;
        std::vector<int64_t> steps;  // OnStepComplete frames within 200 frames
        bool completes;
    };
    // Frame 75 is 15 of 60 frames into loop two: Restart shows 10 * 0.25 = 2.5, Yoyo is on its way
    // back at 10 - 2.5 = 7.5. An even Yoyo count ends at the start value 0, an odd one at 10. With
    // -1 the tween keeps looping, and frame 200 is 20 frames into loop four, hence 10 / 3.
    const Case cases[] = {
        {3, LoopType::Restart, 2.5f, 10, {60, 120, 180}, true},
        {2, LoopType::Yoyo, 7.5f, 0, {60, 120}, true},
        {3, LoopType::Yoyo, 7.5f, 10, {60, 120, 180}, true},
        {-1, LoopType::Restart, 2.5f, 3.3333333f, {60, 120, 180}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo));
        frame = 0;
        tweens.SetTime(0);
        dial.value = 0;
        std::vector<int64_t> steps, done;
        std::vector<float> atStep;
        Tween t = tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { steps.push_back(frame); atStep.push_back(dial.value); })
                      .OnComplete(NoteFrame(done));
        RunTo(75);
        EXPECT_FLOAT_EQ(dial.value, c.at75);
        RunTo(200);
        EXPECT_EQ(steps, c.steps);
        // Each step callback sees the end of its own loop.
        for (size_t i = 0; i < atStep.size(); ++i) {
            EXPECT_EQ(atStep[i], c.type == LoopType::Yoyo && i % 2 == 1 ? 0.0f : 10.0f) << "step " << i;
        }
        EXPECT_FLOAT_EQ(dial.value, c.final);
        EXPECT_EQ(t.IsActive(), !c.completes);
        EXPECT_EQ(done.size(), c.completes ? 1u : 0u);
        // The endless case is still active here, and its callbacks refer to vectors that die with
        // this scope.
        t.Kill();
    }
}

TEST_F(TweenTimingTest, LoopEndsStayOnTheirFramesOverManyLoops) {
    // Float durations such as 0.3f lie slightly off their decimal; the
    // error must not build up into a late frame.
    for (const auto& [duration, frames] : {std::pair{0.3f, 18}, {0.1f, 6}, {0.7f, 42}, {1.15f, 69}}) {
        SCOPED_TRACE(testing::Message() << "duration " << duration);
        std::vector<int64_t> steps;
        Tween t = tweens.To(dial, TweenTest::kValue, 1.0f, duration).SetLoops(-1).OnStepComplete(NoteFrame(steps));
        // The clock isn't rewound between durations, so loop ends are checked from late start
        // times too: 300 loops of 18 frames make the 0.1 s tween start at frame 5400.
        const int64_t start = frame;
        RunTo(start + 300 * frames);
        ASSERT_EQ(steps.size(), 300u);
        for (size_t k = 0; k < steps.size(); ++k) ASSERT_EQ(steps[k], start + int64_t(k + 1) * frames) << "loop " << k;
        t.Kill();
    }
    // Ten 0.1 s intervals make exactly one second.
    std::vector<int64_t> done;
    Sequence seq = tweens.CreateSequence();
    for (int i = 0; i < 10; ++i) seq.AppendInterval(0.1f);
    seq.AppendCallback(NoteFrame(done));
    const int64_t start = frame;
    // One frame more than needed, so that a late callback shows up as start + 61 instead of an
    // empty list.
    RunTo(start + 61);
    EXPECT_EQ(done, std::vector<int64_t>{start + 60});
}

TEST_F(TweenTimingTest, GetterSetterTweensCoverEveryValueType) {
    float f = 1;
    Vec2 v2{0, 0};
    Vec3 v3{0, 0, 0};
    Color color{0, 0, 0, 0};
    // The default ease would be at 0.75 by half time. Linear makes frame 30 the plain midpoint,
    // and these halves are exact in floating point, so the vectors can be compared for equality.
    auto linear = [](Tween t) { t.SetEase(Ease::Linear); };
    linear(tweens.To(&dial, [&] { return f; }, [&](float x) { f = x; }, 3.0f, 1.0f));
    linear(tweens.To(&dial, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, -4}, 1.0f));
    linear(tweens.To(&dial, [&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{2, 4, 6}, 1.0f));
    linear(tweens.To(nullptr, [&] { return color; }, [&](Color x) { color = x; }, Color{1, 0.5f, 0.25f, 1}, 1.0f));
    RunTo(30);
    EXPECT_FLOAT_EQ(f, 2.0f);  // from its value at the start, 1
    EXPECT_EQ(v2, (Vec2{1, -2}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    RunTo(60);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, (Vec2{2, -4}));
    EXPECT_EQ(v3, (Vec3{2, 4, 6}));
    EXPECT_EQ(color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(EaseTest, CurvesStartAndEndExactlyAndHaveTheirShape) {
    struct Case {
        Ease ease;
        float half;
        bool monotonic;
    };
    // The quadratic midpoints are 0.5 * 0.5 = 0.25 for InQuad and 1 - 0.25 = 0.75 for OutQuad. NAN
    // marks a curve with no midpoint to check; it needs isnan because NaN compares unequal even to
    // itself.
    const Case cases[] = {
        {Ease::Linear, 0.5f, true},
        {Ease::InQuad, 0.25f, true},
        {Ease::OutQuad, 0.75f, true},
        {Ease::InOutQuad, 0.5f, true},
        {Ease::OutFlash, NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        if (!std::isnan(c.half)) {
            EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.5f), c.half);
        }
        float previous = 0, highest = 0, lowest = 0;
        bool rising = true;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EaseValue(c.ease, i / 1000.0f);
            rising = rising && v >= previous;
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
            previous = v;
        }
        EXPECT_EQ(rising, c.monotonic);
        EXPECT_GE(lowest, 0.0f);
        if (c.ease == Ease::OutFlash) {
            // It gets there early, swings past and comes back.
            EXPECT_GT(EaseValue(c.ease, 0.3f), 1.0f);
            EXPECT_GT(highest, 1.02f);
            EXPECT_LT(highest, 1.15f);
            EXPECT_LT(EaseValue(c.ease, 0.8f), 1.0f);
        } else {
            EXPECT_LE(highest, 1.0f);
        }
    }
}

// The first tween sets no ease, so 75 rather than 50 at half time shows the OutQuad default. The
// second is sampled in each frame because its overshoot happens on the way and is gone by the end.
TEST_F(TweenTimingTest, DefaultEaseIsOutQuadAndOutFlashLandsOnTheTarget) {
    Dial other;
    tweens.To(dial, TweenTest::kValue, 100.0f, 1.0f);
    const float target = 2520.0f;  // a wheel's five-and-more turns
    std::vector<int64_t> done;
    tweens.To(other, TweenTest::kValue, target, 3.0f).SetEase(Ease::OutFlash).OnComplete(NoteFrame(done));
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        Step();
        highest = std::max(highest, other.value);
        if (frame == 30) {
            EXPECT_FLOAT_EQ(dial.value, 75.0f);
        }
    }
    EXPECT_GT(highest, target);
    EXPECT_EQ(done, std::vector<int64_t>{180});
    EXPECT_EQ(other.value, target);
}

}  // namespace
