// The controller: starting queued steps, destroying completed ones, kills and
// failing actions.

#include <stdexcept>

#include "clown/ClownTestSupport.h"
#include "framework/clown/CallbackClown.h"
#include "framework/clown/ClownSequence.h"
#include "framework/clown/ClownSequenceBuilder.h"

using namespace Vantor;
using ClownTest::ClownFixture;
using ClownTest::ProbeClown;

namespace {

using Log = std::vector<std::string>;

// Follows steps through the controller's queue: Run only enqueues, a later tick starts the step,
// and a tick that finds it completed destroys it and takes it off the queue. Steps are run
// directly or inside a sequence, then left to finish, killed or made to throw. ProbeClown writes
// its hooks to a Log, so both their order and their absence can be checked. Each DirectRunCase
// pairs a step length with the expected log and the tick of destruction, counted from 1.
struct DirectRunCase {
    const char* name;
    float blockTime;
    Log expected;             // hooks, then "callback" for the OnComplete callback
    int64_t destroyedFrame;  // the controller's tick that destroys it
};
// Names the case in failure messages.
void PrintTo(const DirectRunCase& c, std::ostream* os) { *os << c.name; }


class ClownDirectRunTest : public ClownFixture, public ::testing::WithParamInterface<DirectRunCase> {};

INSTANTIATE_TEST_SUITE_P(
    BlockTimes, ClownDirectRunTest,
    ::testing::Values(
        // Completing at its start skips the OnComplete callback and is
        // destroyed in the same tick.
        DirectRunCase{"Instant", 0.0f, {"Excute", "OnCompleted"}, 1},
        // 0.5 s at 4 fps: reached on the second frame, destroyed on the third.
        DirectRunCase{"HalfSecond", 0.5f, {"Excute", "OnCompleted", "callback"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClownDirectRunTest, StepRunsItsHooksAndIsDestroyedByTheController) {
    const DirectRunCase& c = GetParam();
    // A frame is then 0.25 s, which a float holds exactly, so 0.5 s is reached after two frames
    // with no rounding drift.
    UseFrameRate(4);
    Log log;
    auto step = SceneObject::New<ProbeClown>(c.blockTime, log);
    // Shares the log with the hooks, so the callback's place after OnCompleted is checked as well.
    step->OnComplete([&] { log.push_back("callback"); });
    step->Run();
    EXPECT_FALSE(controller().IsEmpty());
    // Stops one tick short of destruction: no frames for Instant, two for HalfSecond. The single
    // Frame below must then make the difference.
    Frames(static_cast<int>(c.destroyedFrame) - 1);
    EXPECT_FALSE(step->IsDestroyed());
    Frame();
    EXPECT_TRUE(step->IsDestroyed());
    EXPECT_TRUE(controller().IsEmpty());
    // Extra frames would expose a hook or callback that fires again after destruction.
    Frames(5);
    EXPECT_EQ(log, c.expected);
}

using ClownControllerTest = ClownFixture;

TEST_F(ClownControllerTest, CallbackClownRunDirectlyCallsBackAndIsDestroyedInTheSameTick) {
    int calls = 0;
    auto step = SceneObject::New<CallbackClown>([&] { ++calls; });
    step->Run();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(step->IsDestroyed());
    EXPECT_TRUE(controller().IsEmpty());
}

TEST_F(ClownControllerTest, KilledSequenceIsRemovedAndDestroyedAtTheNextTick) {
    UseFrameRate(4);
    Log log;
    // Counts the callback queued behind the step, the sequence's completion and the step's
    // completion; a kill must trigger none of them.
    int late = 0, done = 0, stepDone = 0;
    auto playing = SceneObject::New<ProbeClown>(3.0f, log);
    playing->OnComplete([&] { ++stepDone; });
    auto sequence = ClownSequenceBuilder()
                        .Append(playing)
                        .AppendCallback([&] { ++late; })
                        .OnComplete([&] { ++done; })
                        .Build();
    sequence->Run();
    Frames(4);  // 1 s into the 3 s step
    ASSERT_TRUE(playing->IsRunning());

    sequence->Kill();
    // Kill marks the sequence and its playing step completed at once, but leaves removal and
    // destruction to the controller's tick.
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_TRUE(playing->IsCompleted());
    EXPECT_FALSE(controller().IsEmpty());  // still queued until the next tick
    EXPECT_FALSE(std::dynamic_pointer_cast<ClownSequence>(sequence)->IsDestroyed());

    Frame();
    EXPECT_TRUE(controller().IsEmpty());
    EXPECT_TRUE(std::dynamic_pointer_cast<ClownSequence>(sequence)->IsDestroyed());
    EXPECT_TRUE(playing->IsDestroyed());
    // Five more seconds, well past the 2 s the step had left, so anything still scheduled would
    // have fired.
    Frames(20);
    // A killed step gets OnKill in place of OnCompleted.
    EXPECT_EQ(log, (Log{"Excute", "OnKill"}));
    EXPECT_EQ(late, 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(stepDone, 0);
}

TEST_F(ClownControllerTest, StepsKilledBeforeTheyStartNeverRun) {
    Log log;
    int calls = 0;
    auto step = SceneObject::New<ProbeClown>(0.0f, log);
    auto sequence = ClownSequenceBuilder().AppendCallback([&] { ++calls; }).Build();
    step->Run();
    sequence->Run();
    // Both are queued but no tick has come yet, so neither has started.
    step->Kill();
    sequence->Kill();
    Frame();
    // Without the kill, a zero-length step would have logged Excute and OnCompleted in this tick.
    EXPECT_EQ(log, Log{"OnKill"});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(step->IsDestroyed());
    EXPECT_TRUE(std::dynamic_pointer_cast<ClownSequence>(sequence)->IsDestroyed());
    EXPECT_TRUE(controller().IsEmpty());
}

TEST_F(ClownControllerTest, CallbackThatKillsItsSequenceStopsTheStepsDueWithIt) {
    int second = 0, done = 0;
    // Declared before it is built because the first callback captures the variable by reference;
    // it is assigned by the time a tick runs that callback.
    std::shared_ptr<IClownSequence> sequence;
    sequence = ClownSequenceBuilder()
                   .AppendCallback([&] { sequence->Kill(); })
                   .AppendCallback([&] { ++second; })
                   .OnComplete([&] { ++done; })
                   .Build();
    sequence->Run();
    Frames(3);
    // Both callbacks are due at time 0, so the sequence has to notice the kill between two steps
    // of the same pass.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(controller().IsEmpty());
}

TEST_F(ClownControllerTest, FailingActionLeavesTheStepsNotYetVisitedQueued) {
    int failures = 0, after = 0;
    SceneObject::New<CallbackClown>([&] {
        ++failures;
        throw std::runtime_error("step failed");
    })->Run();
    SceneObject::New<CallbackClown>([&] { ++after; })->Run();

    // Ticks the controller directly, so the exception comes straight to the test and no other
    // object advances.
    EXPECT_THROW(controller().Update(), std::runtime_error);
    // The throw ended the pass before the second step was visited, and that step keeps its place
    // in the queue.
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(controller().IsEmpty());

    // The next pass reaches the waiting step without running the failed action again.
    controller().Update();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(failures, 1);  // started once; never restarted
}

}  // namespace
