// Routines: waits, nesting, stopping, and ending with their host.

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

using namespace Engine;
using CoreTest::CoreFixture;

namespace {

// Starts coroutine routines on a host component and steps the application frame by frame to see
// when each one resumes, stops or fails. The fixture supplies one host on one entity, and the
// small routines below it record frame numbers or count how often they were resumed. Start runs a
// routine up to its first wait inside the call, so the expected counts include one step before the
// first frame. After that, progress comes from Frames.
class RoutineTest : public CoreFixture {
protected:
    RoutineTest() {
        hostEntity = Entity::Create("host");
        host = hostEntity->AddComponent<CoreTest::Recorder>();
    }
    RoutineRunner& runner() { return app->Routines(); }

    // Records the frame at which each step is reached.
    Routine Steps(std::vector<std::string>& out) {
        out.push_back("begin@" + std::to_string(app->GetTime().Frame()));
        co_await Wait::NextFrame();
        out.push_back("frame@" + std::to_string(app->GetTime().Frame()));
        co_await Wait::Seconds(0.5);
        out.push_back("half@" + std::to_string(app->GetTime().Frame()));
        // Awaiting another routine runs it as part of this one: the caller stays suspended until
        // Inner ends, and the handle from Start covers both.
        co_await Inner(out);
        out.push_back("after-inner@" + std::to_string(app->GetTime().Frame()));
    }
    Routine Inner(std::vector<std::string>& out) {
        out.push_back("inner@" + std::to_string(app->GetTime().Frame()));
        co_await Wait::NextFrame();
        out.push_back("inner-end@" + std::to_string(app->GetTime().Frame()));
    }
    Routine Forever(int& ticks) {
        for (;;) {
            // Counts before waiting, so the value is 1 as soon as Start returns and grows by one
            // for each frame in which the routine is resumed. Started and then stepped twice, it
            // reads 3.
            ++ticks;
            co_await Wait::NextFrame();
        }
    }

    Entity* hostEntity;
    CoreTest::Recorder* host;
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
    std::vector<std::string> out;
    RoutineHandle h = runner().Start(*host, Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"begin@0"}));  // runs at once up to the first wait
    Frames(31);
    // At frame 31 the outer routine is suspended inside Inner, which still counts as running.
    EXPECT_TRUE(runner().IsRunning(h));
    Frames(40);
    // 0.5 s after frame 1 is frame 31; the nested routine resumes its caller in the same frame it ends.
    EXPECT_EQ(out, (std::vector<std::string>{"begin@0", "frame@1", "half@31", "inner@31", "inner-end@32",
                                             "after-inner@32"}));
    EXPECT_FALSE(runner().IsRunning(h));
}

TEST_F(RoutineTest, UntilAndFinishedWaits) {
    bool open = false;
    std::vector<int> seen;
    // A coroutine lambda reads its captures from the closure object, not from the coroutine frame.
    // The closure is therefore a named local that outlives the frames stepped below; a temporary
    // would leave the captures dangling after the first wait.
    auto waiter = [&]() -> Routine {
        co_await Wait::Until([&] { return open; });
        seen.push_back(static_cast<int>(app->GetTime().Frame()));
    };
    int ticks = 0;
    RoutineHandle loop = runner().Start(*host, Forever(ticks));
    auto follower = [&]() -> Routine {
        co_await Wait::Finished(loop);
        // Negated so that the shared list tells which routine wrote the entry: positive for the
        // Until waiter, negative for the Finished follower.
        seen.push_back(-static_cast<int>(app->GetTime().Frame()));
    };
    runner().Start(*host, waiter());
    runner().Start(*host, follower());
    Frames(3);
    open = true;
    Frames(1);
    runner().Stop(loop);
    Frames(1);
    // The condition turns true after frame 3 and is noticed in frame 4. The loop is stopped after
    // frame 4, and its follower resumes in frame 5. Being stopped from outside thus satisfies
    // Wait::Finished just as a normal end would.
    EXPECT_EQ(seen, (std::vector<int>{4, -5}));
}

TEST_F(RoutineTest, StoppingByHandleRoutineOrAllNeverResumes) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = runner().Start(*host, Forever(a));
    // Kept in a variable because the same routine object is later given to Stop and then offered
    // to Start a second time.
    Routine rb = Forever(b);
    runner().Start(*host, rb);
    runner().Start(*host, Forever(c));
    Frames(2);
    runner().Stop(ha);
    runner().Stop(rb);
    Frames(2);
    // One step at the start plus two frames gives 3 for both stopped routines. The third runs
    // through two more frames and reaches 5, so stopping its neighbours leaves it alone.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
    runner().StopAll(*host);
    Frames(2);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(runner().Count(), 0u);
    // A routine runs once: starting a stopped one again is refused.
    EXPECT_FALSE(runner().Start(*host, rb));
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int steps = 0;
    RoutineHandle self;
    auto selfStopping = [&]() -> Routine {
        for (;;) {
            // The body first runs inside Start, before self has been assigned. Stopping at step 3,
            // in the second frame, makes sure the handle is valid by then. The body still goes on
            // to the next wait after Stop, and that wait does not resume.
            if (++steps == 3) runner().Stop(self);
            co_await Wait::NextFrame();
        }
    };
    self = runner().Start(*host, selfStopping());
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(runner().IsRunning(self));
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostOrItsEntity) {
    int a = 0, b = 0;
    runner().Start(*host, Forever(a));
    Entity* other = Entity::Create("other");
    auto* otherHost = other->AddComponent<CoreTest::Recorder>();
    runner().Start(*otherHost, Forever(b));
    Frames(1);
    hostEntity->SetActive(false);
    // Destroy only marks the entity here, so its routine gets one more step in the next frame: 1
    // at the start, 2 after the first frame, 3 in the frame that removes it.
    Entity::Destroy(other);
    Frames(3);
    EXPECT_EQ(a, 2);  // started (1), one frame (2), then its entity went inactive
    EXPECT_EQ(b, 3);  // also ran in the frame its host was marked, then ended at the flush
    hostEntity->SetActive(true);
    Frames(1);
    EXPECT_EQ(a, 2);  // deactivation ended it for good
    EXPECT_EQ(runner().Count(), 0u);
    // An inactive host cannot start routines.
    hostEntity->SetActive(false);
    EXPECT_FALSE(runner().Start(*host, Forever(a)));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndReachesTheAwaitingOne) {
    std::vector<std::string> out;
    auto failing = []() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("bad table");
    };
    auto outer = [&]() -> Routine {
        try {
            // The awaited routine throws in frame 1, and the exception comes out of this co_await
            // as if from an ordinary call, so a normal try block can catch it.
            co_await failing();
        } catch (const std::exception& e) {
            out.push_back(std::string("caught ") + e.what());
        }
        co_await Wait::NextFrame();
        // Nothing awaits the outer routine, so this exception goes to the runner, which ends the
        // routine and logs it with the host entity's name. It does not leave Frames.
        throw std::runtime_error("unhandled");
    };
    RoutineHandle h = runner().Start(*host, outer());
    Frames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"caught bad table"}));
    EXPECT_FALSE(runner().IsRunning(h));
    EXPECT_TRUE(log.Contains("routine on 'host' failed: unhandled"));
}

}  // namespace
