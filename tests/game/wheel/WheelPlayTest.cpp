// The lucky wheel played as the headless program plays it: a script's
// clicks by name (real taps through the front end), the state JSON while the
// wheel is open, and the bot spinning it and claiming what it gives.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameTestSupport.h"
#include "KitStandIn.h"
#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StateReport.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "framework/utility/Utils.h"
#include "game/wheel/LucklySpinPanel.h"
#include "reward/PPAdsCtrl.h"
#include "ui/manager/UIManager.h"

namespace {

using GameTest::ReadyVideo;

class WheelPlayTest : public GameTest::GameFixture {
protected:
    WheelPlayTest() {
        Engine::Prefs::CloseShared();
        // Every spin of the run lands the first wheel on sector 4 (two of prop 1).
        for (int64_t ticks = 1;; ++ticks) {
            Engine::Random::Seed(static_cast<int32_t>(ticks));
            if (Vantor::Utils::RandomIndex(Data().branch1) == 4) {
                Engine::LocalClock::Override([ticks] { return ticks; });
                break;
            }
        }
        NoAdFill();  // the videos come from the test's ReadyVideo
        Data().Level(2);
        LoadScene("GameScene");
        Frame();
        Engine::Log::SetEnabled(true);
    }
    ~WheelPlayTest() override {
        Engine::LocalClock::Override(nullptr);
        Engine::Prefs::CloseShared();
    }

    // Runs `text` as a script, the bot too when asked, for at most `seconds`;
    // a video the wheel asks for is watched to its end. The state JSON of
    // each `state` step lands in `states`, keyed by its file name.
    void Play(const std::string& text, double seconds, bool bot = false) {
        App::ScriptParseResult parsed = App::ParseScript(text);
        ASSERT_EQ(parsed.error, "");
        App::ScriptRunner script(std::move(parsed.script), host);
        script.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        App::AutoPlayer player(host);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            script.BeforeFrame(*app);
            if (bot) player.BeforeFrame(*app);
            Frame();
            if (!Brisa::PPAdsCtrl::Instance().RewardedAdsClosed.Empty()) {
                ++videos;
                Brisa::PPAdsCtrl::Instance().onRewardedVideoAdPlayClosed("", true, nullptr);
            }
            script.AfterFrame();
        }
        panelTaps += player.PanelTaps();
    }
    nlohmann::json State() { return nlohmann::json::parse(App::StateJson(*app)); }
    static LucklySpinPanel* OpenWheel() {
        for (auto* panel : Vantor::UIManager::Instance().GetAllPanelList()) {
            if (auto* wheel = dynamic_cast<LucklySpinPanel*>(panel); wheel && !wheel->IsClosing()) return wheel;
        }
        return nullptr;
    }

    App::HeadlessHost host{*app};
    std::vector<std::string> messages;
    int videos = 0;
    int panelTaps = 0;
};

TEST_F(WheelPlayTest, AScriptSpinsByNameAndTheStateShowsTheWheel) {
    ReadyVideo video;
    EXPECT_FALSE(State().contains("wheel"));
    Play("click lucklySpinBtn\nafter 0.5\nclick spin1\n", 1.0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    ASSERT_NE(OpenWheel(), nullptr);
    EXPECT_EQ(videos, 1);
    const nlohmann::json turning = State();
    EXPECT_EQ(turning["wheel"], (nlohmann::json{{"variant", 1}, {"rotating", true}, {"progress", 0}}));

    Play("at 4\nclick continueBtn\nafter 0.5\nclick closeBtn\n", 4.0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(Data().Prop1(), 3);
    const nlohmann::json closed = State();
    EXPECT_FALSE(closed.contains("wheel"));
    EXPECT_EQ(closed["panels"], nlohmann::json::array());
}

TEST_F(WheelPlayTest, TheBotSpinsAnOpenWheelOnceClaimsAndClosesIt) {
    ReadyVideo video;
    Play("click lucklySpinBtn\n", 7.5, /*bot=*/true);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(Data().Prop1(), 3);
    EXPECT_EQ(OpenWheel(), nullptr);
    EXPECT_EQ(panelTaps, 3) << "spin, continue, close";

    // Without a video it closes the wheel at once, with no toast.
    video.ready = false;
    Play("click lucklySpinBtn\n", 2.0, /*bot=*/true);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(OpenWheel(), nullptr);
    EXPECT_EQ(panelTaps, 4);
    EXPECT_EQ(State()["panels"], nlohmann::json::array()) << "no toast";
}

}  // namespace
