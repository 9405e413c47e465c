// A shown ad under the front end's hands: a script's "click closeBtn" and the
// back key (Esc) close it early (the overlay's button, not a panel's of the
// same name below it), and the bot lets the video run to its end before it
// presses the button.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "support/LogCapture.h"

namespace {

// Counts the service's notices (on its worker thread).
struct Counter : Engine::AdMediationListener {
    std::atomic<int> rewards{0};
    std::atomic<int> hidden{0};
    void OnReceivedReward(const Engine::AdInfo&) override { ++rewards; }
    void OnHidden(const Engine::AdInfo&) override { ++hidden; }
};

class AdOverlayControlThreads : public ::testing::Test {
protected:
    AdOverlayControlThreads() {
        Engine::Screen::Reset();
        Engine::RegisterUiComponents();
        app = std::make_unique<Engine::Application>();
        Engine::AdMediation& ads = Engine::AdMediation::Shared();
        ads.Reset();
        ads.Configure(Engine::AdSettings{});
        ads.WaitForNotices(true);
        ads.SetListener(counter);
        ads.SetSdkKey("k");
        ads.Initialize();
        ads.LoadAd(Engine::AdFormat::Rewarded, "rw");
        for (int i = 0; i < 62; ++i) app->Step();
        // A panel with a close button of its own lies below the ad.
        Engine::Entity* canvas = Engine::Entity::Create("UICanvas", nullptr, true);
        canvas->AddComponent<Engine::Canvas>()->RenderMode(Engine::Canvas::Mode::ScreenOverlay);
        canvas->AddComponent<Engine::CanvasScaler>();
        Engine::Entity* panel = Engine::Entity::Create("SettingPanel", canvas, true);
        Engine::Entity* close = Engine::Entity::Create("closeBtn", panel, true);
        close->AddComponent<Engine::Image>();
        close->AddComponent<Engine::Button>()->AddListener([this] { ++panelCloses; });
        ads.ShowAd("rw");
    }
    ~AdOverlayControlThreads() override {
        Engine::AdMediation::Shared().Reset();
        app.reset();
        Engine::Screen::Reset();
    }
    bool Showing() const { return Engine::AdMediation::Shared().ShowingFormat().has_value(); }

    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    int panelCloses = 0;
};

TEST_F(AdOverlayControlThreads, ScriptClickClosesTheAdEarly) {
    App::ScriptParseResult parsed = App::ParseScript("at 2\nclick closeBtn\n");
    ASSERT_EQ(parsed.error, "");
    App::HeadlessHost host(*app);
    App::ScriptRunner runner(parsed.script, host);
    std::vector<std::string> messages;
    runner.SetMessageSink([&](const std::string& m) { messages.push_back(m); });
    for (int i = 0; i < 180 && !runner.Done(); ++i) {
        runner.BeforeFrame(*app);
        app->Step();
        runner.AfterFrame();
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(counter->hidden, 1);
    EXPECT_EQ(counter->rewards, 0);
    EXPECT_EQ(panelCloses, 0);
}

TEST_F(AdOverlayControlThreads, BotLetsTheVideoRunOutThenCloses) {
    App::HeadlessHost host(*app);
    App::AutoPlayer bot(host);
    int64_t closedAt = -1;
    for (int i = 0; i < 60 * 8 && closedAt < 0; ++i) {
        bot.BeforeFrame(*app);
        app->Step();
        if (!Showing()) closedAt = app->GetTime().Frame();
    }
    // Shown after frame 62; the 5 s video ends at frame 362, the tap lands a frame later.
    EXPECT_EQ(closedAt, 363);
    EXPECT_EQ(counter->rewards, 1);
    EXPECT_EQ(counter->hidden, 1);
    EXPECT_EQ(panelCloses, 0);
}

TEST_F(AdOverlayControlThreads, BackKeyClosesTheShownAdBeforeAnyPanel) {
    app->Step();
    ASSERT_TRUE(Showing());
    EXPECT_TRUE(App::PressBack());
    app->Step();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Engine::AdOverlay::CloseButton(), nullptr);
    EXPECT_EQ(counter->hidden, 1);
    EXPECT_EQ(counter->rewards, 0);
    EXPECT_EQ(panelCloses, 0);
    // No ad and no panel of the UI manager open: nothing to close.
    EXPECT_FALSE(App::PressBack());
    EXPECT_EQ(panelCloses, 0);
}

}  // namespace
