// The collect dialog on the real game scene and its two templates, opened as
// the cash-reward facade opens it (Block mask, the kit's result, a booking
// close action), tapped through the event system and stepped frame by frame.
// A stand-in facade names the requester; a stand-in rewarded wrapper records
// the show request so each test plays the video's outcome itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "config/global/TipsDefine.h"
#include "config/settings/SettingData.h"
#include "engine/assets/Resources.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameTestSupport.h"
#include "kits/plexa/PlexaKit.h"
#include "reward/BrisaHub.h"
#include "reward/PPWidgetConfig.h"
#include "reward/panels/PPCollectPanel.h"
#include "support/RewardStubs.h"
#include "ui/alert/Alert.h"
#include "ui/manager/UIManager.h"

namespace {

using Brisa::PPCollectPanel;
using Qel::CanShowResult;
using Qel::PickCondition;
using Vantor::UIManager;

// The requester: writes down what the dialog reports.
class RecordingPlayer : public Brisa::IQelPPAdsPlayer {
public:
    explicit RecordingPlayer(std::vector<std::string>& calls) : calls_(calls) {}
    void OnCollectAdFinish(bool bSuc) override { calls_.push_back(bSuc ? "finish true" : "finish false"); }
    void OnNoThanks() override { calls_.push_back("no thanks"); }
    void ShowNopop(const std::string&, float, const std::function<void()>&) override { calls_.push_back("nopop"); }

private:
    std::vector<std::string>& calls_;
};

class FacadeWithPlayer : public TestSupport::StubQelPPAds {
public:
    Brisa::IQelPPAdsPlayer* CurPlayer() const override { return player; }
    Brisa::IQelPPAdsPlayer* player = nullptr;
};

// A rewarded wrapper whose readiness the test sets; it remembers who asked.
class RecordingRewardAds : public TestSupport::StubRewardAds {
public:
    bool HasReward() const override { return ready; }
    void ShowReward(Brisa::IRewardedAdsPlayer* player, const std::string& adEntry) override {
        entry = adEntry;
        shownTo = player;
        ++shows;
    }
    bool ready = true;
    Brisa::IRewardedAdsPlayer* shownTo = nullptr;
    int shows = 0;
};

class PPCollectPanelTest : public GameTest::GameFixture {
protected:
    PPCollectPanelTest() {
        Vantor::SettingData::Unload();
        LoadScene("GameScene");
        Frame();
        Engine::Log::SetEnabled(true);  // the scene's start-up switches the log off
        Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
        previousFacade_ = hub.PPAds;
        previousAds_ = hub.rewordAds;
        facade.player = &player;
        hub.PPAds = &facade;
        hub.rewordAds = &ads;
    }
    ~PPCollectPanelTest() override {
        Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
        hub.PPAds = previousFacade_;
        hub.rewordAds = previousAds_;
    }

    // As the facade does it: the kit's result as parameter behind a Block
    // mask, then the close action that books.
    PPCollectPanel* Open(const char* path, PickCondition pick, float value = 0.25f) {
        const CanShowResult result = CanShowResult::Success(
            path == std::string(Brisa::PPWidgetConfig::PPCollectAmazon) ? "Amazon" : "PayPal", true, pick,
            Qel::CoinRuleType::Rand, value);
        auto* panel = dynamic_cast<PPCollectPanel*>(
            UIManager::Instance().Create(path, std::any(result), Vantor::PanelMaskMode::Block, {}));
        EXPECT_NE(panel, nullptr) << path;
        if (panel) panel->SetCloseCallback([this] { calls.push_back("booked"); });
        return panel;
    }

    // A tap on the centre of `part` in the next frame: it must reach the part
    // through the mask and the panel, as a player's tap would.
    void Tap(const Engine::Component* part) {
        ASSERT_NE(part, nullptr);
        std::optional<Engine::Vec2> point = Engine::EventSystem::ScreenPointOf(part->GetEntity());
        ASSERT_TRUE(point.has_value());
        Engine::EventSystem::Current()->Tap(*point);
        Frame();
    }

    // The flying copies of the icon on screen now.
    static std::vector<Engine::Entity*> FlyingIcons(const PPCollectPanel& panel) {
        std::vector<Engine::Entity*> icons;
        Engine::Entity* parent = panel.flyObj->Parent();
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            Engine::Entity* child = parent->Child(i);
            if (child != panel.flyObj && child->ActiveSelf() && !child->IsMarkedForDestroy() &&
                child->Name().rfind(panel.flyObj->Name(), 0) == 0) {
                icons.push_back(child);
            }
        }
        return icons;
    }

    std::vector<std::string> calls;
    RecordingPlayer player{calls};
    FacadeWithPlayer facade;
    RecordingRewardAds ads;

protected:
    Brisa::IQelPPAds* previousFacade_ = nullptr;
    // The hub's own rewarded wrapper (the game's, over the ads kit).
    Brisa::IZoSimpleRewardAds* previousAds_ = nullptr;
};

TEST_F(PPCollectPanelTest, TemplatesHoldEveryPartAndTheirWallet) {
    struct Case {
        const char* path;
        Brisa::WalletType wallet;
    };
    for (const Case& c : {Case{Brisa::PPWidgetConfig::PPConllectPanel, Brisa::WalletType::PayPal},
                          Case{Brisa::PPWidgetConfig::PPCollectAmazon, Brisa::WalletType::Amazon}}) {
        SCOPED_TRACE(c.path);
        log.Clear();
        PPCollectPanel* panel = Open(c.path, PickCondition::ad);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->walletType, c.wallet);
        EXPECT_NE(panel->collectBtn, nullptr);
        EXPECT_NE(panel->noTanksBtn, nullptr);
        EXPECT_NE(panel->moneyText, nullptr);
        EXPECT_NE(panel->adImage, nullptr);
        ASSERT_NE(panel->flyObj, nullptr);
        EXPECT_FALSE(panel->flyObj->ActiveSelf());
        EXPECT_NE(panel->ppEndPos, nullptr);
        EXPECT_NE(panel->amEndPos, nullptr);
        EXPECT_EQ(panel->count, 10);
        Frame();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        panel->Close();
        Frames(30);
    }
}

TEST_F(PPCollectPanelTest, AmountShowsTheCurrencySymbolAndTwoDecimals) {
    ASSERT_FALSE(Vantor::TipsDefine::LanguageSymbol().empty());
    struct Case {
        float value;
        const char* digits;
    };
    for (const Case& c : {Case{0.25f, "0.25"}, Case{1.0f, "1.00"}, Case{12.345f, "12.35"}, Case{0.004f, "0.00"},
                          Case{5000.5f, "5000.50"}}) {
        SCOPED_TRACE(c.digits);
        PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::direct, c.value);
        ASSERT_NE(panel, nullptr);
        Frame();  // the text is set when the dialog starts
        EXPECT_EQ(panel->moneyText->GetText(), Vantor::TipsDefine::LanguageSymbol() + c.digits);
        panel->Close();
        Frames(30);
    }
}

TEST_F(PPCollectPanelTest, DirectCollectFliesTenIconsToItsWalletAndBooksAfterTheLast) {
    struct Case {
        const char* path;
        bool toPayPal;
    };
    for (const Case& c : {Case{Brisa::PPWidgetConfig::PPConllectPanel, true},
                          Case{Brisa::PPWidgetConfig::PPCollectAmazon, false}}) {
        SCOPED_TRACE(c.path);
        calls.clear();
        log.Clear();
        ads.shows = 0;
        PPCollectPanel* panel = Open(c.path, PickCondition::direct);
        ASSERT_NE(panel, nullptr);
        Frames(20);  // past the show animation
        EXPECT_FALSE(panel->adImage->GetEntity().ActiveSelf());
        const Engine::Vec3 start = panel->flyObj->GetTransform().Position();
        const Engine::Vec3 end = (c.toPayPal ? panel->ppEndPos : panel->amEndPos)->Position();

        Tap(panel->collectBtn);
        // The tap came in at the start of that frame, which the timers count.
        const double tapped = app->GetTime().Now() - 1.0 / 60.0;
        EXPECT_EQ(ads.shows, 0);
        EXPECT_FALSE(panel->collectBtn->Interactable());

        // Each icon is seen from its start until it lands; the reward waits
        // for the tenth (started at 0.9 s, landing at 1.3 s).
        struct Seen {
            Engine::ObjectId id;
            Engine::Vec3 last;
        };
        std::vector<Seen> seen;
        while (app->GetTime().Now() - tapped < 1.3 - 1e-6) {
            EXPECT_TRUE(calls.empty()) << "booked before the last icon landed, at " << app->GetTime().Now() - tapped;
            for (Engine::Entity* icon : FlyingIcons(*panel)) {
                auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.id == icon->Id(); });
                if (it == seen.end()) it = seen.insert(seen.end(), Seen{icon->Id(), {}});
                it->last = icon->GetTransform().Position();
            }
            Frame();
        }
        Frames(2);
        EXPECT_EQ(seen.size(), 10u);
        for (const Seen& icon : seen) {
            // The frame before landing is within a twentieth of the way from the end.
            EXPECT_LT(Engine::Vec3::Distance(icon.last, end), 0.05f * Engine::Vec3::Distance(start, end) + 1e-3f);
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"finish true", "booked"}));
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_TRUE(FlyingIcons(*panel).empty());
        EXPECT_EQ(ads.shows, 0);
        Frames(30);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);  // both sounds are in the audio table
    }
}

TEST_F(PPCollectPanelTest, VideoWatchedToTheEndFliesThenBooks) {
    PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::ad);
    ASSERT_NE(panel, nullptr);
    Frames(20);
    EXPECT_TRUE(panel->adImage->GetEntity().ActiveInHierarchy());
    Tap(panel->collectBtn);
    ASSERT_EQ(ads.shows, 1);
    EXPECT_EQ(ads.entry, "PPReward");
    EXPECT_EQ(ads.shownTo, panel);
    EXPECT_FALSE(panel->collectBtn->Interactable());

    // The video runs; a second tap on collect asks for nothing more.
    panel->onRewardedVideoAdPlayStart("unit", nullptr);
    Frames(120);
    EXPECT_FALSE(panel->collectBtn->Click());
    EXPECT_EQ(ads.shows, 1);
    EXPECT_FALSE(panel->IsFlying());
    EXPECT_TRUE(calls.empty());

    panel->onRewardedVideoAdPlayClosed("unit", true, nullptr);
    EXPECT_TRUE(panel->IsFlying());
    RunFor(1.2);
    EXPECT_TRUE(calls.empty());
    RunFor(0.15);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish true", "booked"}));
    EXPECT_FALSE(IsOpen(panel));
}

TEST_F(PPCollectPanelTest, VideoClosedEarlyReportsFalseAndBooksNothing) {
    PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPCollectAmazon, PickCondition::ad);
    ASSERT_NE(panel, nullptr);
    Frames(20);
    Tap(panel->collectBtn);
    ASSERT_EQ(ads.shows, 1);
    panel->onRewardedVideoAdPlayStart("unit", nullptr);
    panel->onRewardedVideoAdPlayClosed("unit", false, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish false"}));
    EXPECT_FALSE(IsOpen(panel));
    // A stray second notice while the dialog closes changes nothing.
    panel->onRewardedVideoAdPlayClosed("unit", true, nullptr);
    EXPECT_FALSE(panel->IsFlying());
    RunFor(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish false"}));
}

TEST_F(PPCollectPanelTest, NoVideoAndAFailedVideoBothEndAsDeclinedWithTheToast) {
    struct Case {
        const char* name;
        bool ready;  // false: no video to show; true: the video fails to display
    };
    for (const Case& c : {Case{"no video ready", false}, Case{"video fails to display", true}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ads.ready = c.ready;
        ads.shows = 0;
        PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::ad);
        ASSERT_NE(panel, nullptr);
        Frames(20);
        Tap(panel->collectBtn);
        EXPECT_EQ(ads.shows, c.ready ? 1 : 0);
        if (c.ready) {
            EXPECT_TRUE(IsOpen(panel));
            panel->onRewardedVideoAdPlayFail("unit", "-1", "display failed");
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"no thanks"}));
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{Vantor::TipsDefine::No_Ads()}));
        RunFor(2.5);  // the toast and the dialog are gone; nothing was booked
        EXPECT_TRUE(ToastTexts().empty());
        EXPECT_EQ(calls, (std::vector<std::string>{"no thanks"}));
    }
}

TEST_F(PPCollectPanelTest, NoThanksAppearsOnlyAfterOneAndAHalfSeconds) {
    PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::ad);
    ASSERT_NE(panel, nullptr);
    const double opened = app->GetTime().Now();
    Engine::Entity& noThanks = panel->noTanksBtn->GetEntity();
    const std::optional<Engine::Vec2> place = Engine::EventSystem::ScreenPointOf(noThanks);
    ASSERT_TRUE(place.has_value());
    while (app->GetTime().Now() - opened < 1.4) {
        EXPECT_FALSE(noThanks.ActiveInHierarchy());
        EXPECT_FALSE(panel->noTanksBtn->Click());
        Frame();
    }
    // A tap where it will be lands on the mask and does nothing.
    Engine::EventSystem::Current()->Tap(*place);
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(IsOpen(panel));
    RunFor(0.2);
    EXPECT_TRUE(noThanks.ActiveInHierarchy());

    Tap(panel->noTanksBtn);
    EXPECT_EQ(calls, (std::vector<std::string>{"no thanks"}));
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_EQ(ads.shows, 0);
}

TEST_F(PPCollectPanelTest, NoThanksStaysHiddenOnceCollecting) {
    PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::direct);
    ASSERT_NE(panel, nullptr);
    Frames(30);
    Tap(panel->collectBtn);
    RunFor(1.2);  // past the 1.5 s mark, icons still flying
    EXPECT_FALSE(panel->noTanksBtn->GetEntity().ActiveInHierarchy());
    RunFor(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish true", "booked"}));
}

TEST_F(PPCollectPanelTest, GoneRequesterIsSkippedAndTheRewardStillBooks) {
    facade.player = nullptr;  // the facade reads a destroyed requester as none
    PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::direct);
    ASSERT_NE(panel, nullptr);
    Frames(20);
    Tap(panel->collectBtn);
    RunFor(1.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"booked"}));
    EXPECT_FALSE(IsOpen(panel));
}

TEST_F(PPCollectPanelTest, ScriptOpenShowsASampleGrantByVideoBehindTheMask) {
    App::HeadlessHost host(*app);
    EXPECT_EQ(host.Open(Brisa::PPWidgetConfig::PPCollectAmazon, 150), std::nullopt);
    Frame();
    ASSERT_FALSE(UIManager::Instance().GetAllPanelList().empty());
    auto* panel = dynamic_cast<PPCollectPanel*>(UIManager::Instance().GetAllPanelList().back());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->HasResult());
    EXPECT_EQ(panel->result.currency, "Amazon");
    EXPECT_EQ(panel->result.pickCondition, PickCondition::ad);
    EXPECT_EQ(panel->moneyText->GetText(), Vantor::TipsDefine::LanguageSymbol() + "1.50");
    EXPECT_TRUE(panel->adImage->GetEntity().ActiveInHierarchy());
    EXPECT_NE(panel->mask(), nullptr);
}

// The dialog's video on the game's own rewarded wrapper, the ads kit and the
// ad mediation stand-in: the overlay runs its five seconds (or is closed
// early) and the outcome comes back through the service's worker thread.
class PPCollectPanelAdThreads : public PPCollectPanelTest {
protected:
    PPCollectPanelAdThreads() {
        Engine::AdMediation& mediation = Engine::AdMediation::Shared();
        // The game scene may have brought the ads kit up already (a HUD
        // widget asks the hub as it is made); a reset would cut that kit off
        // from the service it is loading from.
        if (!Plexa::PlexaKit::instance) mediation.Reset();
        mediation.Configure(Engine::AdSettings{});  // every load fills, after 1 s; videos run 5 s
        mediation.Seed(1);
        mediation.WaitForNotices(true);
        Brisa::BrisaHub::Instance().rewordAds = previousAds_;
        // The hub brings the ads kit up only in the scene where it is first
        // touched; this test's scene gets its own from the same template.
        if (!Plexa::PlexaKit::instance) {
            std::shared_ptr<Engine::Entity> kit = Engine::Resources::LoadTemplate("Load/PlexaKit");
            EXPECT_NE(kit, nullptr);
            if (kit) Engine::Entity::Instantiate(*kit);
        }
        RunFor(1.5);
    }
    ~PPCollectPanelAdThreads() override {
        app.reset();
        Engine::AdMediation::Shared().Reset();
    }
    void TapAdClose() {
        Engine::Entity* overlay = Engine::Entity::Find(Engine::AdOverlay::kRootName);
        ASSERT_NE(overlay, nullptr);
        Tap(overlay->FindDescendant(Engine::AdOverlay::kCloseButtonName)->GetComponent<Engine::Button>());
    }
};

TEST_F(PPCollectPanelAdThreads, VideoOnTheAdServiceBooksOnlyWhenWatchedToTheEnd) {
    Brisa::IZoSimpleRewardAds* wrapper = Brisa::BrisaHub::Instance().rewordAds;
    ASSERT_NE(wrapper, nullptr);
    struct Case {
        const char* name;
        double watched;  // seconds before the close button is pressed
        std::vector<std::string> outcome;
    };
    const Case cases[] = {
        {"watched to the end", 5.2, {"finish true", "booked"}},
        {"closed early", 2, {"finish false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ASSERT_TRUE(wrapper->HasReward());
        PPCollectPanel* panel = Open(Brisa::PPWidgetConfig::PPConllectPanel, PickCondition::ad);
        ASSERT_NE(panel, nullptr);
        Frames(20);
        Tap(panel->collectBtn);
        EXPECT_EQ(wrapper->GetAdEntry(), "PPReward");
        EXPECT_EQ(Engine::AdMediation::Shared().ShowingFormat(), Engine::AdFormat::Rewarded);
        RunFor(c.watched);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(IsOpen(panel));
        TapAdClose();
        Frame();  // the service's notice reaches the dialog through the main thread
        EXPECT_FALSE(Engine::AdMediation::Shared().ShowingFormat().has_value());
        RunFor(1.4);  // the icons' flight when there is one
        EXPECT_EQ(calls, c.outcome);
        EXPECT_FALSE(IsOpen(panel));
        RunFor(1.2);  // the next video loads
    }
}

}  // namespace
