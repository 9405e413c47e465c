// The script runner stepping a real engine application frame by frame.

#include <gtest/gtest.h>

#include <cmath>

#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"

using namespace App;

namespace {

// Runs parsed scripts against a real engine application and a host that records what it is asked
// to do. FakeHost stamps each call with the frame counter, so one comparison checks what ran, in
// which order and on which frame. RunScript plays the game loop: BeforeFrame, the application's
// step, then AfterFrame. The application lives for the whole test, so its frame counter keeps
// rising when a second script runs with a new runner. The host needs its application pointer
// before the first call, as each stamp reads it.
struct FakeHost : ScriptHost {
    std::vector<std::string> calls;
    Engine::Application* app = nullptr;
    // Counts the frames completed: a step run before frame 31 is stamped @30, a dump made after
    // frame 46 is stamped @46.
    std::string Stamp() const { return "@" + std::to_string(app->GetTime().Frame()); }
    void TapField() override { calls.push_back("tap" + Stamp()); }
    void TapLayout(float x, float y) override {
        calls.push_back("tap " + std::to_string(int(x)) + "," + std::to_string(int(y)) + Stamp());
    }
    std::optional<std::string> Click(Engine::Entity& e) override {
        calls.push_back("click " + e.Name() + Stamp());
        return std::nullopt;
    }
    std::optional<std::string> Open(const std::string& path, std::optional<int> parameter) override {
        calls.push_back("open " + path + (parameter ? " " + std::to_string(*parameter) : "") + Stamp());
        // A returned text is the reason for a refusal and nullopt means success; the runner passes
        // the text on in its message.
        if (path == "Nowhere") return "no panel at that path";
        return std::nullopt;
    }
    void Screenshot(const std::string& f) override { calls.push_back("shot " + f + Stamp()); }
    void State(const std::string& f) override { calls.push_back("state " + f + Stamp()); }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() { host.app = &app; }
    // Runs like the headless loop: steps before each frame, dumps after.
    int RunScript(const std::string& text, int maxFrames) {
        auto parsed = ParseScript(text);
        EXPECT_EQ(parsed.error, "");
        // Only the runner is new on a second call; the recorded calls and messages add up over the
        // whole test.
        runner = std::make_unique<ScriptRunner>(parsed.script, host);
        runner->SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        int frames = 0;
        while (frames < maxFrames) {
            runner->BeforeFrame(app);
            // Quit is checked before the step, so the frame that was about to run is not counted.
            if (runner->QuitRequested()) break;
            app.Step();
            ++frames;
            runner->AfterFrame();
            if (runner->Done()) break;
        }
        return frames;
    }
    Engine::Application app;
    FakeHost host;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> messages;
};

TEST_F(ScriptRunnerTest, TimedStepsRunBeforeTheirFrameAndDumpsAfterIt) {
    // 0.5 s is 30 frames and 0.25 s is 15 more, hence 30 and 45. By then 0.1 s is long past, so
    // the screenshot is due at once, but as a dump it waits for the frame to end and gets 46.
    int frames = RunScript("at 0.5\ntap\nafter 0.25\ntap 100 200\nat 0.1 screenshot a.png\nstate s.json\n", 1000);
    // at 0.5 is due before frame 31 (time 30/60); after 0.25 before frame 46.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap@30", "tap 100,200@45", "shot a.png@46", "state s.json@46"}));
    EXPECT_EQ(frames, 46);  // one frame after the last step
    EXPECT_TRUE(runner->Finished());
}

TEST_F(ScriptRunnerTest, WaitHoldsLaterStepsAndAStepStillWaitingIsReported) {
    Engine::Entity* panel = Engine::Entity::Create("UICanvas");
    Engine::Entity* guide = Engine::Entity::Create("Guide Panel", panel);
    guide->SetActive(false);
    int frames = RunScript("wait UICanvas/Guide Panel\nclick UICanvas/Guide Panel\n", 10);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(runner->WaitingLine(), 1);
    guide->SetActive(true);
    // The frame counter stands at 10 and the panel is active, so wait passes at once and the click
    // is stamped @10. The missing object gives a message and no call to the host.
    RunScript("wait UICanvas/Guide Panel\nclick UICanvas/Guide Panel\nclick UICanvas/Nothing\n", 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"click Guide Panel@10"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"line 3: click UICanvas/Nothing: no such object"}));
}

TEST_F(ScriptRunnerTest, OpenAsksTheHostForThePanelAndReportsWhyItCannot) {
    // 0.1 s is 6 frames; the second line has no time of its own and follows in the same pass.
    RunScript("at 0.1 open Prefabs/Panels/BuyPropPanel 3\nopen Nowhere\n", 100);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open Prefabs/Panels/BuyPropPanel 3@6", "open Nowhere@6"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"line 2: open Nowhere: no panel at that path"}));
}

TEST_F(ScriptRunnerTest, QuitEndsAtOncePauseAndResumeRaiseNotices) {
    // 0.05 s is 3 frames, after which quit ends the run. The tap behind it must not reach the
    // host, and pause and resume make no host calls either.
    int frames = RunScript("at 0.05\npause\nresume\nquit\ntap\n", 100);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(runner->QuitRequested());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ScriptRunnerTest, PathsPreferTheFirstActiveMatchBreadthFirst) {
    Engine::Entity* a = Engine::Entity::Create("A");
    Engine::Entity* deep = Engine::Entity::Create("Target", Engine::Entity::Create("B", a));
    Engine::Entity* hiddenShallow = Engine::Entity::Create("Target", a);
    hiddenShallow->SetActive(false);
    EXPECT_EQ(ScriptRunner::Resolve(app, "Target"), deep);  // the shallower one is inactive
    deep->SetActive(false);
    EXPECT_EQ(ScriptRunner::Resolve(app, "Target"), hiddenShallow);  // none active: the first match
    // A full path picks its one entity even though that one is inactive.
    EXPECT_EQ(ScriptRunner::Resolve(app, "A/B/Target"), deep);
    EXPECT_EQ(ScriptRunner::Resolve(app, "A/C"), nullptr);
}

// The phone left alone overnight: the device clock jumps, game time does not.
TEST_F(ScriptRunnerTest, ClockMovesTheDeviceClockWithoutFrames) {
    Engine::DeviceClock::StartAt(1'714'550'400'000'000);
    app.SetClock(std::make_unique<Engine::DeviceClockFollower>());
    const int frames = RunScript("at 1\nclock +28800\nafter 0.5\nstate s.json\n", 1000);
    // 60 frames for the first second and 30 for the half second make the dump due with frame 91.
    // The eight-hour jump must not count towards the half second.
    EXPECT_EQ(frames, 91);  // one frame after the last step
    // The start time, plus 28,800 s for the jump, plus 91 frames, which round to 1,516,667
    // microseconds.
    EXPECT_EQ(Engine::DeviceClock::NowMicros(), 1'714'550'400'000'000 + 28'800'000'000LL + std::llround(91 / 60.0 * 1e6));
    // The device clock is process-wide, so it is handed back for later tests.
    Engine::DeviceClock::UseRealTime();
}

}  // namespace
