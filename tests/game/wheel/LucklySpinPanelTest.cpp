// The lucky wheel on the whole game scene, stepped on the fixed clock: the
// wheel the kit's state chooses, the video gate, where a spin comes to rest
// and how the draw is weighted, what each kind of sector gives, the third
// wheel's progress and its exchange chance, and a close during a spin.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KitStandIn.h"
#include "config/global/TipsDefine.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/language/LanguageTestSupport.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/utility/Utils.h"
#include "game/GameParts.h"
#include "game/hud/GameUICanvas.h"
#include "game/panels/ExchangePanel.h"
#include "game/panels/RewardPanel.h"
#include "game/wheel/LucklySpinPanel.h"
#include "reward/PPCurrencyCofig.h"
#include "support/PictureTestSupport.h"
#include "support/TwinRenderers.h"
#include "ui/alert/Alert.h"
#include "ui/manager/UIManager.h"

namespace {

using GameTest::KitStandIn;
using GameTest::ReadyVideo;
using Vantor::UIManager;

class WheelTest : public GameTest::GameFixture {
protected:
    WheelTest() { Engine::Prefs::CloseShared(); }  // the kit's ledger of this test's folder
    ~WheelTest() override {
        Engine::LocalClock::Override(nullptr);
        Engine::Prefs::CloseShared();
    }

    void StartGame() {
        // The videos a test wants come from its ReadyVideo, none from the ads kit.
        NoAdFill();
        Data().Level(2);  // past the level-1 guide
        LoadScene("GameScene");
        Frame();
        Engine::Log::SetEnabled(true);  // the scene's start-up switches the log off
    }
    static LucklySpinPanel* OpenWheel() {
        return dynamic_cast<LucklySpinPanel*>(
            UIManager::Instance().Create(LucklySpinPanel::kPath, {}, Vantor::PanelMaskMode::None, {}));
    }
    // The next spin's draw lands on `sector`: the local clock's tick count,
    // which seeds the draw, is set to one that draws it.
    static void NextSpinLands(const LucklySpinPanel& wheel, int sector) {
        for (int64_t ticks = 1;; ++ticks) {
            Engine::Random::Seed(static_cast<int32_t>(ticks));
            if (Vantor::Utils::RandomIndex(*wheel.curBranchWeight) == sector) {
                Engine::LocalClock::Override([ticks] { return ticks; });
                return;
            }
        }
    }
    // The spin's rewarded video ends, watched to the end or closed early.
    static void VideoCloses(bool rewarded) {
        Brisa::PPAdsCtrl::Instance().onRewardedVideoAdPlayClosed("", rewarded, nullptr);
    }
    // A tap on the spin button, the video to its end and the whole turn.
    void Spin(LucklySpinPanel& wheel, int sector) {
        NextSpinLands(wheel, sector);
        ASSERT_TRUE(wheel.spin1->Click());
        VideoCloses(true);
        RunFor(LucklySpinPanel::kSpinSeconds);
        ASSERT_FALSE(wheel.isRotating);
    }
    // The open reward panels (not on their way out), oldest first.
    static std::vector<RewardPanel*> RewardPanels() {
        std::vector<RewardPanel*> open;
        for (Vantor::IUIPanelBehaviour* panel : UIManager::Instance().GetAllPanelList()) {
            if (auto* reward = dynamic_cast<RewardPanel*>(panel); reward && !reward->IsClosing()) open.push_back(reward);
        }
        return open;
    }
    static void ContinueAll() {
        for (RewardPanel* panel : RewardPanels()) panel->continueBtn->Click();
    }
    static float Degrees(const LucklySpinPanel& wheel) { return wheel.curTurntable->LocalRotation(); }
};

TEST_F(WheelTest, TheKitsStateChoosesTheWheel) {
    struct Case {
        const char* name;
        QelStatus status;
        float paypal, amazon;  // balances in the kit's ledger
        bool paypalReceived;   // the PayPal target's cash-out was submitted
        int variant;
        std::vector<std::string> found;  // the log lines of AchieveAnyItem
    };
    const Case cases[] = {
        {"kit not started", QelStatus::NOT_INIT, 50, 50, false, 1, {}},
        {"kit closed", QelStatus::QEL_CLOSE, 50, 50, false, 1, {}},
        {"open, nothing within reach", QelStatus::QEL_OPEN, 9.99f, 4, false, 2, {}},
        {"open, a PayPal target within reach", QelStatus::QEL_OPEN, 10, 0, false, 3, {"pp:True"}},
        {"open, that target already cashed out", QelStatus::QEL_OPEN, 10, 0, true, 2, {}},
        {"open, an Amazon target within reach", QelStatus::QEL_OPEN, 0, 25, false, 3, {"am:True"}},
        {"open, every target within reach", QelStatus::QEL_OPEN, 80, 25, false, 3,
         {"pp:True", "pp:True", "am:True"}},
    };
    StartGame();
    DataManager& data = Data();
    const std::array<const std::array<int, 8>*, 3> weights{&data.branch1, &data.branch2, &data.branch3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Prefs::Shared().DeleteAll();
        KitStandIn kit(c.status);
        kit.AddTarget(PPCurrencyCofig::coin, "g0", 10);
        kit.AddTarget(PPCurrencyCofig::coin, "g1", 50);
        kit.AddTarget(PPCurrencyCofig::amazon, "g0", 25);
        KitStandIn::Book(PPCurrencyCofig::coin, c.paypal);
        KitStandIn::Book(PPCurrencyCofig::amazon, c.amazon);
        if (c.paypalReceived) KitStandIn::MarkReceived(kit.items[PPCurrencyCofig::coin][0]);
        log.Clear();

        LucklySpinPanel* wheel = OpenWheel();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->Variant(), c.variant);
        ASSERT_EQ(wheel->trans.size(), 3u);
        for (int w = 0; w < 3; ++w) {
            EXPECT_EQ(wheel->trans[w]->GetEntity().ActiveSelf(), w == c.variant - 1) << "wheel " << w + 1;
        }
        EXPECT_EQ(wheel->curTurntable, wheel->trans[c.variant - 1]);
        EXPECT_EQ(wheel->curBranchWeight, weights[c.variant - 1]) << "the variant's own table";
        EXPECT_EQ(wheel->curLucklyItems, LucklySpinPanel::InitItem(c.variant));
        EXPECT_EQ(wheel->tick->GetEntity().ActiveSelf(), c.variant == 3);
        std::vector<std::string> found;
        for (const std::string& line : log.Texts(Engine::LogLevel::Warning)) {
            for (const char* mark : {"pp:True", "am:True"}) {
                if (line.find(mark) != std::string::npos) found.push_back(mark);
            }
        }
        EXPECT_EQ(found, c.found);
        wheel->Close();
        RunFor(0.5);
    }
}

TEST_F(WheelTest, EachWheelShowsWhatItsSectorsPay) {
    StartGame();
    KitStandIn kit;
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    struct Case {
        int variant, sector;
        const char* sprite;
        const char* amount;  // "" when the sector shows none
    };
    const Case cases[] = {
        {1, 0, "luck6", "100"}, {1, 2, "luck3", "x2"},  {1, 7, "luck7", "1000"},
        {2, 0, "ore_pp", ""},   {2, 1, "ore_am", ""},   {2, 3, "luck3", "x2"},
        {3, 3, "luck5", "x1"},  {3, 4, "ore_pp", ""},   {3, 7, "luck7", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wheel " + std::to_string(c.variant) + " sector " + std::to_string(c.sector));
        Engine::Entity* sector = wheel->trans[c.variant - 1]->GetEntity().FindChild("sector" + std::to_string(c.sector));
        ASSERT_NE(sector, nullptr);
        auto* icon = GameParts::Get<Engine::Image>(*sector, "icon");
        auto* amount = GameParts::Get<Engine::TextLabel>(*sector, "amount");
        ASSERT_TRUE(icon && amount);
        EXPECT_EQ(icon->SpriteName(), c.sprite);
        EXPECT_NE(icon->GetSprite(), nullptr) << "the sprite is in the loaded atlases";
        EXPECT_EQ(amount->GetText(), c.amount);
        EXPECT_EQ(amount->GetEntity().ActiveSelf(), std::string(c.amount) != "");
        // Sector i is drawn 45 x i degrees clockwise of the pointer, so a
        // turn of 45 x i brings it up.
        EXPECT_FLOAT_EQ(sector->GetTransform().LocalRotation(), -45.0f * static_cast<float>(c.sector));
    }
    // With the kit open the wheel offers PayPal cash on sectors 0 and 4, at weight 160 each.
    EXPECT_EQ(wheel->Variant(), 2);
    for (int s : {0, 4}) {
        EXPECT_EQ(wheel->curLucklyItems[s], (LucklySpinPanel::Item{3, 1, 1}));
        EXPECT_EQ((*wheel->curBranchWeight)[s], 160);
    }
}

TEST_F(WheelTest, ASpinNeedsAVideoWatchedToTheEnd) {
    StartGame();
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();

    // No video: a toast says so and nothing waits for one.
    EXPECT_TRUE(wheel->spin1->Click());
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{Vantor::TipsDefine::No_Ads()});
    EXPECT_FALSE(Vantor::TipsDefine::No_Ads().empty());
    EXPECT_TRUE(ads.RewardedAdsClosed.Empty());
    RunFor(2.5);

    ReadyVideo video;
    // Either spin button asks for the video; closed early, there is no spin.
    for (Engine::Button* button : {wheel->spin1, wheel->spin2}) {
        video.entry.clear();
        EXPECT_TRUE(button->Click());
        EXPECT_EQ(video.entry, LucklySpinPanel::kAdEntry);
        EXPECT_EQ(ads.RewardedAdsClosed.Count(), 1u);
        VideoCloses(false);
        EXPECT_FALSE(wheel->isRotating);
        EXPECT_TRUE(ads.RewardedAdsClosed.Empty());
    }
    EXPECT_FALSE(log.Contains("大分类"));

    // Watched to the end: the draw is logged and the wheel turns; taps while
    // it turns ask for nothing.
    NextSpinLands(*wheel, 1);
    wheel->spin2->Click();
    VideoCloses(true);
    EXPECT_TRUE(wheel->isRotating);
    EXPECT_EQ(wheel->curPropIndex, 1);
    EXPECT_TRUE(log.Contains("大分类：1，小分类：2，数量：200"));
    wheel->spin1->Click();
    wheel->spin2->Click();
    EXPECT_TRUE(ads.RewardedAdsClosed.Empty());
    RunFor(LucklySpinPanel::kSpinSeconds);
    EXPECT_EQ(Data().Money(), 200);
}

TEST_F(WheelTest, ASpinRestsOnItsSectorFromAnyStartAngle) {
    StartGame();
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ReadyVideo video;
    struct Case {
        float start;
        int sector;
        float rest;
    };
    const Case cases[] = {{90, 3, 135}, {0, 0, 0}, {359.5f, 7, 315}, {-30, 2, 90}, {2000, 5, 225}, {135, 3, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + " to sector " + std::to_string(c.sector));
        ContinueAll();
        RunFor(0.5);
        wheel->curTurntable->LocalRotation(c.start);
        NextSpinLands(*wheel, c.sector);
        wheel->spin1->Click();
        VideoCloses(true);
        std::vector<float> angles{Degrees(*wheel)};
        for (int frame = 1; frame < 180; ++frame) {
            Frame();
            angles.push_back(Degrees(*wheel));
        }
        EXPECT_TRUE(wheel->isRotating) << "still turning a frame before 3 s";
        Frame();
        EXPECT_FALSE(wheel->isRotating);
        EXPECT_FLOAT_EQ(Degrees(*wheel), c.rest);
        // Five to almost seven whole turns, always forward and slowing down.
        const float travel = angles.back() - angles.front();
        EXPECT_GT(travel, 1790.0f);
        EXPECT_LT(travel, 2520.0f);
        for (size_t i = 2; i < angles.size(); ++i) {
            const float step = angles[i] - angles[i - 1];
            EXPECT_GE(step, 0.0f) << "frame " << i;
            EXPECT_LE(step, angles[i - 1] - angles[i - 2] + 1e-3f) << "frame " << i;
        }
    }
}

TEST_F(WheelTest, TheFirstSectorWinsOneDrawFewerThanItsWeight) {
    StartGame();
    KitStandIn kit;
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    for (const std::array<int, 8>* weights : {&Data().branch1, &Data().branch2, &Data().branch3}) {
        wheel->curBranchWeight = weights;
        int total = 0;
        for (int w : *weights) total += w;
        SCOPED_TRACE("weights summing to " + std::to_string(total));
        // Every draw value the seeded generator gives, by the sector the
        // wheel's draw turns it into.
        std::map<int, std::set<int>> drawsOf;
        for (int64_t ticks = 1; ticks <= 20000; ++ticks) {
            Engine::Random::Seed(static_cast<int32_t>(ticks));
            const int draw = Engine::Random::Range(1, total);
            Engine::LocalClock::Override([ticks] { return ticks; });
            drawsOf[wheel->DrawSector()].insert(draw);
        }
        ASSERT_EQ(drawsOf.size(), 8u);
        for (int s = 0; s < 8; ++s) {
            EXPECT_EQ(static_cast<int>(drawsOf[s].size()), (*weights)[s] - (s == 0 ? 1 : 0)) << "sector " << s;
        }
    }
}

TEST_F(WheelTest, CoinsPropsAndChancesComeInTheRewardPanelInsideTheWheel) {
    StartGame();
    ReadyVideo video;
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Variant(), 1);
    Spin(*wheel, 2);  // two of prop 3
    std::vector<RewardPanel*> rewards = RewardPanels();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->GetEntity().Parent(), &wheel->rewardRoot->GetEntity());
    EXPECT_EQ(rewards[0]->GetEntity().GetRect()->AnchoredPosition(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(rewards[0]->data, (RewardPanel::Item{2, 3, 2}));
    EXPECT_EQ(Data().Prop3(), 3);
    EXPECT_EQ(Data().LucklySpinCount(), 0) << "only the third wheel counts spins";
    ContinueAll();
    RunFor(0.5);

    Spin(*wheel, 7);
    EXPECT_EQ(Data().Money(), 1000);
    // Closing the wheel takes its reward panel with it.
    wheel->Close();
    RunFor(0.5);
    EXPECT_TRUE(RewardPanels().empty());
}

TEST_F(WheelTest, CashSectorsAskTheKitOnlyWhileItIsOpen) {
    StartGame();
    for (const LucklySpinPanel::Item& item : LucklySpinPanel::InitItem(1)) {
        EXPECT_NE(item[0], 3) << "the wheel without the kit offers no cash";
    }
    ReadyVideo video;
    KitStandIn kit;
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Variant(), 2);
    Spin(*wheel, 0);
    Spin(*wheel, 5);
    // The kit's own dialog pays cash: no reward panel, no coins or props.
    EXPECT_TRUE(RewardPanels().empty());
    EXPECT_EQ(Data().Money(), 0);
    EXPECT_EQ(kit.requests, (std::vector<std::string>{"PayPal WheelPP", "Amazon WheelAM"}));
}

TEST_F(WheelTest, EveryFifthSpinOfTheThirdWheelAddsAnExchangeChance) {
    StartGame();
    ReadyVideo video;
    KitStandIn kit;
    kit.AddTarget(PPCurrencyCofig::coin, "g0", 1);
    KitStandIn::Book(PPCurrencyCofig::coin, 1);
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Variant(), 3);
    EXPECT_EQ(wheel->sliderText->GetText(), "0/5");

    for (int spin = 1; spin <= 4; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        Spin(*wheel, spin % 2 == 0 ? 2 : 4);  // 500 coins, or PayPal cash
        EXPECT_EQ(wheel->sliderText->GetText(), std::to_string(spin) + "/5");
        EXPECT_FLOAT_EQ(wheel->slider->Value(), spin / 5.0f);
        ContinueAll();
        RunFor(0.5);
    }
    // The fifth: its own reward inside the wheel, the chance over it.
    Spin(*wheel, 2);
    std::vector<RewardPanel*> rewards = RewardPanels();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->data, (RewardPanel::Item{1, 3, 500}));
    EXPECT_EQ(rewards[0]->GetEntity().Parent(), &wheel->rewardRoot->GetEntity());
    EXPECT_EQ(rewards[1]->data, (RewardPanel::Item{4, 1, 1}));
    EXPECT_NE(rewards[1]->GetEntity().Parent(), &wheel->rewardRoot->GetEntity());
    EXPECT_EQ(Data().ExchangeCount, 1);
    EXPECT_EQ(Data().Money(), 1500);
    EXPECT_EQ(Data().LucklySpinCount(), 0);
    EXPECT_EQ(wheel->sliderText->GetText(), "0/5");
    EXPECT_FLOAT_EQ(wheel->slider->Value(), 0.0f);
    ContinueAll();
    RunFor(0.5);

    // Landing on a chance starts the count again, and that spin counts.
    Spin(*wheel, 4);
    Spin(*wheel, 4);
    Spin(*wheel, 6);
    EXPECT_EQ(Data().ExchangeCount, 2);
    EXPECT_EQ(wheel->sliderText->GetText(), "1/5");
}

TEST_F(WheelTest, ClosingDuringASpinDropsItsRewardAndProgress) {
    StartGame();
    ReadyVideo video;
    KitStandIn kit;
    kit.AddTarget(PPCurrencyCofig::amazon, "g0", 1);
    KitStandIn::Book(PPCurrencyCofig::amazon, 2);
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Variant(), 3);
    Engine::Ref<Engine::Entity> table(&wheel->curTurntable->GetEntity());
    NextSpinLands(*wheel, 7);
    wheel->spin1->Click();
    VideoCloses(true);
    RunFor(1.5);
    wheel->Close();
    const float stopped = table->GetTransform().LocalRotation();
    Frame();
    ASSERT_FALSE(table.Empty()) << "the panel fades out first";
    EXPECT_FLOAT_EQ(table->GetTransform().LocalRotation(), stopped) << "the turn stops at once";
    RunFor(3.0);
    EXPECT_TRUE(table.Empty()) << "the panel is gone";
    EXPECT_EQ(Data().Money(), 0);
    EXPECT_EQ(Data().LucklySpinCount(), 0);
    EXPECT_TRUE(RewardPanels().empty());
}

TEST_F(WheelTest, TheHudButtonAndTheExchangeHintOpenTheWheel) {
    StartGame();
    ASSERT_NE(GameUICanvas::Current(), nullptr);
    EXPECT_TRUE(GameUICanvas::Current()->lucklySpinBtn->GetEntity().ActiveInHierarchy());
    TapLayout(820, 105);
    Frame();
    auto openWheels = [] {
        std::vector<LucklySpinPanel*> wheels;
        for (auto* panel : UIManager::Instance().GetAllPanelList()) {
            if (auto* w = dynamic_cast<LucklySpinPanel*>(panel); w && !w->IsClosing()) wheels.push_back(w);
        }
        return wheels;
    };
    ASSERT_EQ(openWheels().size(), 1u);
    LucklySpinPanel* first = openWheels()[0];
    EXPECT_EQ(first->GetEntity().GetComponentInParent<GameUICanvas>(), GameUICanvas::Current()) << "on the main canvas";

    // "Spin now" on the exchange hint puts a fresh wheel in place of the open one.
    auto* hint = dynamic_cast<ExchangePanel*>(
        UIManager::Instance().Create(ExchangePanel::kPath, {}, Vantor::PanelMaskMode::None, {}));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gotoSpinBtn->Click());
    ASSERT_EQ(openWheels().size(), 1u);
    EXPECT_NE(openWheels()[0], first);
    RunFor(0.5);
    EXPECT_EQ(Engine::Entity::Find("ExchangePanel"), nullptr);
}

}  // namespace

namespace {

// Drawn by the real renderer: at each rest angle 45 x i, the wedge under the
// pointer is sector i's (its colour) and sector i's icon is the one at the
// top, on each of the three wheels.
TEST_F(WheelTest, TheSectorTurnedUpIsTheOneUnderThePointer) {
    std::unique_ptr<Engine::RenderSurface> surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
    ASSERT_NE(surface, nullptr);
    Engine::Renderer renderer(*surface);
    StartGame();
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    RunFor(0.5);  // shown in full
    // A point of the wedge below the pointer, clear of the sector's icon and
    // amount: 290 layout units above the wheel's centre, 100 to the right.
    const Engine::Vec3 centre = wheel->turnTable->Position();
    const std::optional<Engine::Vec2> middle = Engine::EventSystem::ScreenPointOf(wheel->turnTable->GetEntity());
    ASSERT_TRUE(middle);
    const int x = static_cast<int>(middle->x + 50), y = static_cast<int>(middle->y - 145);
    const TestSupport::Rgb cream{0xe3, 0xd8, 0xae};
    const TestSupport::Rgb colours[3] = {{0xce, 0x3d, 0x35}, {0x7e, 0x51, 0xbe}, {0x38, 0x96, 0xda}};
    for (int w = 0; w < 3; ++w) {
        for (int v = 0; v < 3; ++v) wheel->trans[v]->GetEntity().SetActive(v == w);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("wheel " + std::to_string(w + 1) + " sector " + std::to_string(i));
            wheel->trans[w]->LocalRotation(45.0f * static_cast<float>(i));
            Frame();
            renderer.Draw();
            const std::optional<Engine::Color> c = surface->PixelAt(x, y);
            ASSERT_TRUE(c);
            const TestSupport::Rgb seen{static_cast<int>(c->r * 255 + 0.5f), static_cast<int>(c->g * 255 + 0.5f),
                                        static_cast<int>(c->b * 255 + 0.5f)};
            EXPECT_TRUE(TestSupport::Near(seen, i % 2 == 0 ? colours[w] : cream, 24)) << TestSupport::ToString(seen);
            // Its icon is the highest of the eight.
            const Engine::Entity& table = wheel->trans[w]->GetEntity();
            float highest = -1e9f;
            int top = -1;
            for (int s = 0; s < 8; ++s) {
                const Engine::Entity* icon = table.FindChild("sector" + std::to_string(s) + "/icon");
                ASSERT_NE(icon, nullptr);
                const Engine::Vec3 at = icon->GetTransform().Position();
                if (at.y > highest) highest = at.y, top = s;
            }
            EXPECT_EQ(top, i);
            EXPECT_GT(highest, centre.y);
        }
    }
}

}  // namespace

namespace {

// A turning wheel redraws every frame: the renderer that redraws only what
// changed must give the same picture as one that draws every frame whole.
TEST_F(WheelTest, ATurningWheelDrawsTheSameIncrementallyAsWhole) {
    TestSupport::TwinRenderers twins;
    ASSERT_TRUE(twins.Ready());
    StartGame();
    ReadyVideo video;
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    NextSpinLands(*wheel, 5);
    RunFor(0.5);
    wheel->spin1->Click();
    VideoCloses(true);
    int differing = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        if (!twins.DrawBoth() && differing++ == 0) {
            ADD_FAILURE() << "the pictures differ first at frame " << frame;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(RewardPanels().size(), 1u) << "the spin ended within the frames drawn";
}

// While the wheel is open its light is drawn over a kept picture of the
// dimmed game. Whatever changes, below the dim (a prop count, the claw
// swinging) or on the panel (a sector's amount and icon, a tint, a size, the
// language), shows at once: the changed part's pixels change, and every frame
// is what drawing everything gives.
TEST_F(WheelTest, ChangesUnderAndOnTheOpenWheelShowAsTheFullDrawShowsThem) {
    TestSupport::TwinRenderers twins;
    ASSERT_TRUE(twins.Ready());
    // The table goes back to the device's language after the test.
    struct ReloadTable {
        ~ReloadTable() { Vantor::LanguageConfig::Load(); }
    } reload;
    LanguageTest::DeviceLanguage language("English");
    Vantor::LanguageConfig::Load();
    StartGame();
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    auto draw = [&](int frames) {
        int differing = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            if (!twins.DrawBoth()) ++differing;
        }
        return differing;
    };
    // The pixels of a part's rect on screen.
    auto pixelsOf = [&](Engine::Entity& part) {
        const Engine::Rect box = part.GetRect()->GetRect();
        const Engine::Affine2D m = part.GetTransform().LocalToWorld();
        Engine::Canvas* canvas = Engine::Canvas::Of(part);
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Engine::Vec2 p : {Engine::Vec2{box.x, box.y}, Engine::Vec2{box.x + box.width, box.y + box.height}}) {
            const Engine::Vec2 s = canvas->WorldToScreen(m.Apply(Engine::Vec3(p, 0)));
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        std::vector<Engine::Color> pixels;
        for (int y = static_cast<int>(minY); y < static_cast<int>(maxY); ++y) {
            for (int x = static_cast<int>(minX); x < static_cast<int>(maxX); ++x) {
                if (std::optional<Engine::Color> c = twins.Shown().PixelAt(x, y)) pixels.push_back(*c);
            }
        }
        return pixels;
    };
    ASSERT_EQ(draw(60), 0) << "opening, the light turning";
    // The light stands still from here, so only the changes below move pixels;
    // the kept picture stays in use.
    Engine::Entity& panel = wheel->PanelObject();
    Engine::Entity* light = panel.FindDescendant("lightImg");
    ASSERT_NE(light, nullptr);
    Engine::Tweens::KillAll(light->GetTransform());
    ASSERT_EQ(draw(3), 0);

    Engine::Entity& wheelObject = wheel->curTurntable->GetEntity();
    Engine::Entity* amount = wheelObject.FindDescendant("amount");
    Engine::Entity* icon = wheelObject.FindDescendant("icon");
    Engine::Entity* stand = panel.FindDescendant("stand");
    Engine::Entity* title = panel.FindDescendant("title");
    ASSERT_TRUE(amount && icon && stand && title && GameUICanvas::Current());
    Engine::TextLabel* propCount = GameUICanvas::Current()->prop1Text;
    ASSERT_NE(propCount, nullptr);
    struct Change {
        const char* what;
        Engine::Entity* part;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a prop count below the dim", &propCount->GetEntity(), [&] { propCount->SetText("97"); }},
        {"a sector's amount", amount, [&] { amount->GetComponent<Engine::TextLabel>()->SetText("12345"); }},
        {"a sector's icon", icon, [&] { icon->GetComponent<Engine::Image>()->SpriteName("luck7"); }},
        {"the stand's tint", stand, [&] { stand->GetComponent<Engine::Image>()->SetColor({1, 0.2f, 0.2f, 1}); }},
        {"the close button's size", &wheel->closeBtn->GetEntity(),
         [&] { wheel->closeBtn->GetEntity().GetRect()->SizeDelta({160, 160}); }},
        {"the language", title, [&] {
             language.Set("Japanese");
             Vantor::LanguageConfig::Load();
             Vantor::LanguageManager::Instance().SendChangedEvent("Japanese", false);
         }},
    };
    for (const Change& change : changes) {
        const std::vector<Engine::Color> before = pixelsOf(*change.part);
        change.apply();
        EXPECT_EQ(draw(6), 0) << change.what;
        EXPECT_NE(pixelsOf(*change.part), before) << change.what << " shows";
    }
}

}  // namespace
