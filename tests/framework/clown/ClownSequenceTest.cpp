// Sequence timelines: where steps start, when a sequence completes, nesting.
// Steps and sequences are made before the first frame, so they are ticked
// after the scene's controller in the same frame step.

#include <functional>

#include "clown/ClownTestSupport.h"
#include "framework/clown/ClownSequence.h"
#include "framework/clown/ClownSequenceBuilder.h"

using namespace Vantor;
using ClownTest::ClownFixture;
using ClownTest::ProbeClown;

namespace {

using ClownSequenceTest = ClownFixture;

struct CallbackTimingCase {
    const char* name;
    int fps;
    int64_t secondCallbackFrame;
    int64_t completeFrame;
};
// Names the case in failure messages.
void PrintTo(const CallbackTimingCase& c, std::ostream* os) { *os << c.name; }


class ClownSequenceCallbackTimingTest : public ClownFixture, public ::testing::WithParamInterface<CallbackTimingCase> {};

// At 60 fps the float sum is still below 1 s after 60 frames and passes it on
// frame 61, so the second callback and completion share that frame; at 4 fps
// frame 4 holds exactly 1 s, which starts the callback but is not yet past
// the end, so completion comes one frame later.
INSTANTIATE_TEST_SUITE_P(FrameRates, ClownSequenceCallbackTimingTest,
                         ::testing::Values(CallbackTimingCase{"Fps60", 60, 61, 61}, CallbackTimingCase{"Fps4", 4, 4, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClownSequenceCallbackTimingTest, StartsEachCallbackOnTimeAndCompletesOncePastTheEnd) {
    const CallbackTimingCase& c = GetParam();
    UseFrameRate(c.fps);
    std::vector<int64_t> a, b, done;
    auto sequence = ClownSequenceBuilder()
                        .AppendCallback([&] { a.push_back(frame()); })
                        .AppendInterval(1.0f)
                        .AppendCallback([&] { b.push_back(frame()); })
                        .OnComplete([&] { done.push_back(frame()); })
                        .Build();
    sequence->Run();
    Frames(static_cast<int>(c.completeFrame) + 10);
    EXPECT_EQ(a, std::vector<int64_t>{1});
    EXPECT_EQ(b, std::vector<int64_t>{c.secondCallbackFrame});
    EXPECT_EQ(done, std::vector<int64_t>{c.completeFrame});
    EXPECT_TRUE(std::dynamic_pointer_cast<ClownSequence>(sequence)->IsDestroyed());
}

struct TimelineEndCase {
    const char* name;
    int fps;
    std::function<void(IClownSequence&, int& calls, std::vector<std::string>& log)> build;
    float blockTime;
    int64_t completeFrame;
};
// Names the case in failure messages.
void PrintTo(const TimelineEndCase& c, std::ostream* os) { *os << c.name; }


class ClownSequenceEndTest : public ClownFixture, public ::testing::WithParamInterface<TimelineEndCase> {};

INSTANTIATE_TEST_SUITE_P(
    Timelines, ClownSequenceEndTest,
    ::testing::Values(
        // Any positive frame time passes the end of an empty timeline.
        TimelineEndCase{"EmptyAt60Fps", 60, [](IClownSequence&, int&, auto&) {}, 0.0f, 1},
        TimelineEndCase{"EmptyAt4Fps", 4, [](IClownSequence&, int&, auto&) {}, 0.0f, 1},
        // A callback does not move the end, so one placed beyond it never runs.
        TimelineEndCase{"CallbackInsertedBeyondTheEnd", 4,
                        [](IClownSequence& s, int& calls, auto&) {
                            s.AppendInterval(2.0f).InsertCallback(5.0f, [&calls] { ++calls; });
                        },
                        2.0f, 9},
        // 3 s placed at 1 s into a 2 s timeline ends it at 4 s.
        TimelineEndCase{"LongerStepInsertedInside", 4,
                        [](IClownSequence& s, int&, auto& log) {
                            s.AppendInterval(2.0f).Insert(1.0f, SceneObject::New<ProbeClown>(3.0f, log));
                        },
                        4.0f, 17}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClownSequenceEndTest, SequenceCompletesOnTheFirstFramePastItsEnd) {
    const TimelineEndCase& c = GetParam();
    UseFrameRate(c.fps);
    int calls = 0;
    std::vector<std::string> log;
    std::vector<int64_t> done;
    auto sequence = SceneObject::New<ClownSequence>();
    sequence->OnComplete([&] { done.push_back(frame()); });
    c.build(*sequence, calls, log);
    EXPECT_EQ(sequence->BlockTime(), c.blockTime);
    sequence->Run();
    Frames(30);  // 7.5 s at 4 fps: past every inserted time
    EXPECT_EQ(done, std::vector<int64_t>{c.completeFrame});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sequence->IsDestroyed());
}

TEST_F(ClownSequenceTest, InsertedStepKeepsItsPlaceAndPlaysItsFullLength) {
    UseFrameRate(4);
    std::vector<std::string> log;
    auto sequence = SceneObject::New<ClownSequence>();
    auto step = SceneObject::New<ProbeClown>(3.0f, log);
    int64_t stepDone = 0, sequenceDone = 0;
    step->OnComplete([&] { stepDone = frame(); });
    sequence->OnComplete([&] { sequenceDone = frame(); });
    sequence->AppendInterval(2.0f).Insert(1.0f, step);
    EXPECT_EQ(step->SequenceStartTime(), 1.0f);
    EXPECT_EQ(step->SequenceEndTime(), 4.0f);

    sequence->Run();
    Frames(3);  // 0.75 s
    EXPECT_FALSE(step->IsRunning());
    Frame();  // 1 s
    EXPECT_TRUE(step->IsRunning());
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"Excute", "OnCompleted"}));
    // It advances by its own tick, which already counts on the frame it
    // starts (made after its sequence, it ticks after it): 12 ticks of 0.25 s
    // from frame 4 end on frame 15.
    EXPECT_EQ(stepDone, 15);
    EXPECT_GT(sequenceDone, stepDone);
    EXPECT_TRUE(step->IsDestroyed());  // with its sequence
}

// A short step inserted at the start leaves the end where it was, so a step
// appended after it still follows the interval.
TEST_F(ClownSequenceTest, AShortStepInsertedBeforeTheEndDoesNotPullTheEndBack) {
    UseFrameRate(4);
    std::vector<std::string> log;
    auto sequence = SceneObject::New<ClownSequence>();
    auto shortStep = SceneObject::New<ProbeClown>(0.5f, log);
    auto next = SceneObject::New<ProbeClown>(1.0f, log);
    sequence->AppendInterval(2.0f).Insert(0.0f, shortStep).Append(next);
    EXPECT_EQ(next->SequenceStartTime(), 2.0f);
    EXPECT_EQ(next->SequenceEndTime(), 3.0f);
    EXPECT_EQ(sequence->BlockTime(), 3.0f);

    sequence->Run();
    Frame();
    EXPECT_TRUE(shortStep->IsRunning());
    Frames(6);  // 1.75 s
    EXPECT_FALSE(next->IsRunning());
    Frame();  // 2 s
    EXPECT_TRUE(next->IsRunning());
}

TEST_F(ClownSequenceTest, NestedSequenceStartsOnItsParentsTimelineAndCompletesOnce) {
    UseFrameRate(4);
    std::vector<int64_t> childCallback, childDone, parentDone;
    auto child = ClownSequenceBuilder()
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { childCallback.push_back(frame()); })
                     .OnComplete([&] { childDone.push_back(frame()); })
                     .Build();
    auto parent = ClownSequenceBuilder()
                      .AppendInterval(1.0f)
                      .Append(child)
                      .AppendInterval(1.0f)
                      .OnComplete([&] { parentDone.push_back(frame()); })
                      .Build();
    EXPECT_EQ(child->SequenceStartTime(), 1.0f);
    EXPECT_EQ(child->SequenceEndTime(), 1.5f);
    EXPECT_EQ(parent->BlockTime(), 2.5f);

    parent->Run();
    Frames(40);
    // The child's clock starts when the parent reaches 1 s (frame 4), not at
    // the parent's start: its callback comes half a second after that.
    ASSERT_EQ(childCallback.size(), 1u);
    EXPECT_GE(childCallback[0], 5);
    // Completed a second before its parent, whose ticks keep starting due
    // steps: the child's completion callback still ran only once.
    EXPECT_EQ(childDone.size(), 1u);
    ASSERT_EQ(parentDone, std::vector<int64_t>{11});
    EXPECT_LT(childDone[0], parentDone[0]);
    EXPECT_TRUE(std::dynamic_pointer_cast<ClownSequence>(child)->IsDestroyed());
}

TEST_F(ClownSequenceTest, BuiltSequenceWaitsForRunAndIsReleasedAfterItIsDestroyed) {
    int calls = 0;
    std::weak_ptr<IClownSequence> watch;
    {
        ClownSequenceBuilder builder;
        auto sequence = builder.AppendCallback([&] { ++calls; }).Build();
        EXPECT_EQ(builder.Build(), sequence);
        // Callbacks that hold their own sequence: the usual cycle.
        sequence->AppendCallback([sequence] { EXPECT_TRUE(sequence->IsRunning()); });
        sequence->OnComplete([sequence] {});
        watch = sequence;
        Frames(5);
        EXPECT_FALSE(sequence->IsRunning());
        EXPECT_EQ(calls, 0);
        sequence->Run();
    }
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(controller().IsEmpty());
    EXPECT_TRUE(watch.expired());
}

TEST_F(ClownSequenceTest, EmptyStepsAndPlayingWithoutAControllerAreRefused) {
    auto sequence = SceneObject::New<ClownSequence>();
    EXPECT_THROW(sequence->Append(nullptr), NullReferenceError);
    EXPECT_THROW(controller().Run(nullptr), NullReferenceError);
    auto keep = ClownController::Instance();
    ClownController::Instance(nullptr);
    EXPECT_THROW(sequence->Run(), NullReferenceError);
    EXPECT_THROW(SceneObject::New<Clown>()->Run(), NullReferenceError);
    sequence->Destroy();  // without a controller there is no list to leave
    EXPECT_TRUE(sequence->IsDestroyed());
    ClownController::Instance(keep);
}

}  // namespace
