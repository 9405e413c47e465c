// Timers on the fixed 60 fps clock.

#include "FrameworkTestSupport.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerManager.h"

using namespace Vantor;
using FrameworkTest::FrameworkFixture;

namespace {

// Runs timers through the application's frames and checks the frame on which they fire, what is
// left over afterwards, and how they stop, pause and restart. Time advances only through Frame,
// Frames or Step, so the results are exact and do not depend on the real clock.
class TimerTest : public FrameworkFixture {
protected:
    TimerManager& timers() { return TimerManager::Instance(); }
};

TEST_F(TimerTest, RepeatingTimerTriggersOnTheTickThatReachesItsDurationAndKeepsItsPhase) {
    std::vector<int64_t> at;
    auto t = timers().StartTimer([&](ITimer&) { at.push_back(app->GetTime().Frame()); }, 1.0f);
    Frames(121);
    EXPECT_EQ(at, (std::vector<int64_t>{60, 120}));
    EXPECT_NEAR(t->CurTime(), 1.0f / 60.0f, 1e-5f) << "the excess of the last trigger, one frame";
    EXPECT_EQ(t->TriggerCount(), 2);
}

// A duration of k/60 s fires on frame k, also where frame times summed in
// float fall just short of it (1 s, 0.9 s and 3.6 s fired a frame late).
TEST_F(TimerTest, WholeFrameDurationsFireOnTheirFrame) {
    struct Case { float seconds; int64_t frame; };
    const Case cases[] = {{1.0f, 60}, {0.9f, 54}, {3.6f, 216}, {0.1f, 6}, {2.0f, 120}, {180.0f, 10800}};
    // -1 marks a timer that has not fired, so a missing trigger cannot pass for a frame number.
    std::vector<int64_t> fired(std::size(cases), -1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // i is captured by value because the callback runs long after the loop has ended.
        timers().StartOnceTimer([&, i](ITimer&) { fired[i] = app->GetTime().Frame(); }, cases[i].seconds);
    }
    // One frame beyond the longest case, 180 s * 60 = 10800.
    Frames(10801);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(fired[i], cases[i].frame) << cases[i].seconds << " s";
}

TEST_F(TimerTest, OnceTimersStopOrDestroyThemselves) {
    int fired = 0;
    auto once = timers().StartOnceTimer([&](ITimer&) { ++fired; }, 0.1f);
    // Twenty frames cover 0.1 s three times over, so a repeating timer would have fired more than
    // once.
    Frames(20);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Timer>(once)->IsDestroyed());
    once->Kill();  // nothing

    int kept = 0;
    auto stopped = timers().CreateTimer([&](ITimer& self) {
        ++kept;
        self.Restart();  // applied before the once rule: still stops
    }, 0.1f);
    Frames(10);
    EXPECT_EQ(kept, 0);  // created, not running
    // With false the timer stops after firing but is not destroyed, which is what lets Restart use
    // it again below.
    stopped->StartOnce(false);
    Frames(10);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(stopped->IsRunning());
    stopped->Restart();
    Frames(10);
    EXPECT_EQ(kept, 2);
    EXPECT_FALSE(std::dynamic_pointer_cast<Timer>(stopped)->IsDestroyed());
}

TEST_F(TimerTest, PauseFreezesZeroDurationFiresEveryTickAndFrameCallbackSeesTheOldTime) {
    int zero = 0;
    timers().StartTimer([&](ITimer&) { ++zero; }, 0.0f);
    std::vector<float> seen;
    auto t = timers().StartOnceTimer([](ITimer&) {}, [&](ITimer& self) { seen.push_back(self.CurTime()); }, 10.0f);
    Frames(3);
    EXPECT_EQ(zero, 3);
    // The frame callback runs before the tick's time is added, so its first call sees zero.
    EXPECT_EQ(seen.front(), 0.0f);
    t->Pause();
    float cur = t->CurTime(), all = t->AllTime();
    Frames(5);
    EXPECT_EQ(t->CurTime(), cur);
    EXPECT_EQ(t->AllTime(), all);
    t->Continue();
    Frame();
    EXPECT_GT(t->CurTime(), cur);
}

TEST_F(TimerTest, ALongFrameIsCaughtUpOneTriggerPerTick) {
    int fired = 0;
    timers().StartTimer([&](ITimer&) { ++fired; }, 1.0f);
    // 2.5 s triggers once and carries 1.5 s. The next tick makes 1.501 s, triggers again and
    // carries 0.501 s.
    app->Step(2.5);  // one long frame
    EXPECT_EQ(fired, 1);
    app->Step(0.001);
    EXPECT_EQ(fired, 2);
    app->Step(0.001);
    EXPECT_EQ(fired, 2);  // 0.502 s carried: below the duration
}

}  // namespace
