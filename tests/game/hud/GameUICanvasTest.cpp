// The HUD on the whole game scene, stepped on the fixed clock: which taps
// reach the field, the four props through taps on their buttons, the
// buy-prop fallback, the debug buttons' visibility and place.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GameTestSupport.h"
#include "config/global/TipsDefine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameSession.h"
#include "game/data/CurState.h"
#include "game/effects/MoneyFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/level/LevelManager.h"
#include "game/level/OreObjectFactory.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Normal.h"
#include "game/panels/BuyPropPanel.h"
#include "game/scene/GameCanvas.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "ui/manager/UIManager.h"
#include "support/RewardStubs.h"

namespace {

// Layout centres of the HUD's buttons (top-down y), as the content places them.
struct Point {
    float x, y;
};
// Prop k is at index k - 1; TapProp does that conversion.
constexpr Point kPropButton[4] = {{135, 2105}, {405, 2105}, {675, 2105}, {945, 2105}};
constexpr Point kSettingButton{975, 105};

// The cash-reward kit open and a rewarded video ready, for the life of the object.
class OpenKitWithAd : public TestSupport::StubQelPPAds, public TestSupport::StubRewardAds {
public:
    // Both old pointers are read before the body replaces them. The hub keeps plain pointers, so
    // this object must outlive their use, and two such objects would have to end in reverse order
    // to restore the right ones.
    OpenKitWithAd() : kit(Brisa::BrisaHub::Instance().PPAds), ads(Brisa::BrisaHub::Instance().rewordAds) {
        Brisa::BrisaHub::Instance().PPAds = this;
        Brisa::BrisaHub::Instance().rewordAds = this;
    }
    ~OpenKitWithAd() override {
        Brisa::BrisaHub::Instance().PPAds = kit;
        Brisa::BrisaHub::Instance().rewordAds = ads;
        // PPAdsCtrl is a singleton and outlives this object, so handlers still waiting for an
        // answer would otherwise carry over into the next test.
        Brisa::PPAdsCtrl::Instance().ClearAllPPEvent();
    }
    QelStatus CurStatus() const override { return QelStatus::QEL_OPEN; }
    // The kit offers a video reward: a collect dialog would answer later.
    Brisa::CanShowResult SendEvent(Brisa::IQelPPAdsPlayer*, const std::string& currency,
                                   const std::string&) override {
        // Success with an ad condition leaves the request open: nothing is granted until the test
        // itself calls OnNoThanks or OnCollectAdFinish.
        return Brisa::CanShowResult::Success(currency, true, Brisa::PickCondition::ad, Brisa::CoinRuleType::Rand, 1);
    }
    void AddTestMoney(const std::string&, float) override {}
    bool HasReward() const override { return true; }

private:
    // Not owned, only kept to be put back.
    Brisa::IQelPPAds* kit;
    Brisa::IZoSimpleRewardAds* ads;
};

class HudTest : public GameTest::GameFixture {
protected:
    // The game scene at `level`, its own start-up finished.
    void StartGame(int level) {
        Data().Level(level);
        // The level and the physics world are both in place before the scene loads, so its
        // start-up already finds them.
        Engine::PhysicsWorld::Install(*app);
        LoadScene("GameScene");
        Frames(3);
        Engine::Log::SetEnabled(true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(GameUICanvas::Current(), nullptr);
    }
    // Valid only after StartGame. It asks for the current canvas each time, so it stays right when
    // a test loads the scene again; a stored reference would not.
    GameUICanvas& Hud() { return *GameUICanvas::Current(); }
    LevelManager& Levels() { return GameSession::levelManager(); }

    // `k` runs from 1 to 4. The frame stepped here counts towards the running time of a timed
    // prop.
    void TapProp(int k) {
        TapLayout(kPropButton[k - 1].x, kPropButton[k - 1].y);
        Frame();
    }
    // Leaves exactly `count` ores of the level on the field.
    void KeepOres(size_t count) {
        // Takes ores from the back, so the first `count` stay; a count above the list's size
        // changes nothing. ClearSelf comes before the pop because the list may hold the last
        // reference. Emptying the field this way does not end the level.
        while (Levels().oreList.size() > count) {
            Levels().oreList.back()->ClearSelf();
            Levels().oreList.pop_back();
        }
        Frame();
    }
    // The open panel whose object is named `name`, or nullptr.
    Vantor::IUIPanelBehaviour* OpenPanel(const std::string& name) {
        for (Vantor::IUIPanelBehaviour* p : Vantor::UIManager::Instance().GetAllPanelList()) {
            // Matches part of the name, so an object name with something added before or after is
            // found too; the first match in the list wins.
            if (p && p->PanelObject().Name().find(name) != std::string::npos) return p;
        }
        return nullptr;
    }
    // The badge is the parent of its count text, so hiding it takes the number along.
    bool BadgeShown(Engine::TextLabel* text) { return text->GetEntity().Parent()->ActiveSelf(); }
    // A prop's time left: its text while its pill shows, else empty.
    std::string TimeLeft(Engine::TextLabel* text) {
        // An empty result means that the pill is hidden, which keeps it apart from a pill showing
        // "0:00".
        return text->GetEntity().Parent()->ActiveInHierarchy() ? text->GetText() : std::string();
    }
    bool DoubleBadgeShown() { return Hud().doubleBadge->ActiveInHierarchy(); }
};

TEST_F(HudTest, OnlyTapsOnTheFieldCastTheClaw) {
    StartGame(2);
    // One ore parked off the field: nothing to grab, no level end.
    KeepOres(0);
    Levels().oreList = {OreObjectFactory::Create(2)};
    struct Case {
        const char* what;
        Point at;
        bool casts;
    };
    const Case cases[] = {
        {"the coin counter", {250, 105}, false},
        {"the top bar", {700, 100}, false},
        {"the prop shelf", {540, 1900}, false},
        {"beside the prop buttons", {10, 2200}, false},
        {"below the prop buttons", {540, 2300}, false},
        {"just under the top bar", {540, 215}, true},
        {"the middle of the field", {540, 1170}, true},
        {"just above the shelf", {20, 1830}, true},
    };
    MachineCtrl& machine = *MachineCtrl::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A cast in the case before leaves the claw extending with one hook fewer, so the state
        // and the count are set afresh each time.
        machine.SetState<MachineState_Normal>();
        Data().HoolCount(5);
        Frame();
        // Without this, a claw that was not ready could pass for a tap that was rightly ignored.
        ASSERT_TRUE(machine.AnimIsPlaying());
        TapLayout(c.at.x, c.at.y);
        Frame();
        EXPECT_EQ(std::string(machine.CurState()->Name()), c.casts ? "MachineState_Extend" : "MachineState_Normal");
        // A cast costs one hook, 5 to 4; an ignored tap costs none.
        EXPECT_EQ(Data().HoolCount(), c.casts ? 4 : 5);
    }
}

TEST_F(HudTest, BlastingTheLastOrePaysItAndEndsTheLevel) {
    StartGame(2);
    KeepOres(1);
    // Read before the blast, which takes the ore out of the list.
    const int value = Levels().oreList.front()->data.value;
    const int moneyBefore = Data().Money();

    TapProp(1);
    EXPECT_EQ(Data().Prop1(), 0);
    EXPECT_TRUE(Levels().oreList.empty());
    EXPECT_EQ(Data().CurState, CurState::End);

    RunFor(3);
    // The blasted ore's coin fly and the hooks-left bonus have both landed.
    EXPECT_GE(Data().Money(), moneyBefore + value + 100 * Data().HoolCount());
    EXPECT_NE(OpenPanel("SuccessPanel"), nullptr);
}

TEST_F(HudTest, BlastingABagFliesNoCoinsAndOpensTheBagAfterTheExplosion) {
    StartGame(2);
    KeepOres(0);
    std::shared_ptr<OreCtrl> bag = OreObjectFactory::Create(8);
    // The factory alone does not place an ore on the field, so the bag is put under the pool by
    // hand and then listed as the level's only ore.
    bag->view->GetEntity().SetParent(&GameSession::gameCanvas()->OrePool->GetEntity(), false);
    Levels().oreList = {bag};

    TapProp(1);
    auto* fly = Hud().moneyIcon->GetEntity().GetComponentInChildren<MoneyFly>(true);
    ASSERT_NE(fly, nullptr);
    // A blasted bag gets a fly too, but one that carries 0 coins. The panel is still closed right
    // after the tap and opens within the 3 s that follow.
    EXPECT_EQ(fly->Amount(), 0);
    EXPECT_EQ(OpenPanel("MysteryPanel"), nullptr);
    RunFor(3);
    EXPECT_NE(OpenPanel("MysteryPanel"), nullptr);
}

TEST_F(HudTest, BlastOnAnEmptyFieldOnlyAlerts) {
    StartGame(2);
    KeepOres(0);
    const int money = Data().Money();

    TapProp(1);
    // The prop is kept: the level starts with one, and a blast with nothing to hit does not spend
    // it.
    EXPECT_EQ(Data().Prop1(), 1);
    EXPECT_EQ(Data().CurState, CurState::Play);
    Vantor::IUIPanelBehaviour* alert = OpenPanel("CW_Alert");
    ASSERT_NE(alert, nullptr);
    auto* label = alert->PanelObject().GetComponentInChildren<Engine::TextLabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), Vantor::TipsDefine::NO_OBSTACLE());
    // Longer than a coin fly needs to land, so a payout made by mistake would show in the balance.
    RunFor(2);
    EXPECT_EQ(Data().Money(), money);
}

TEST_F(HudTest, DoublePayoutRunsItsFullTimeAcrossALevelChange) {
    StartGame(2);
    TapProp(2);
    // Taken after TapProp has stepped its frame, so this number is the frame in which the prop was
    // used and the first of its running time.
    const long long usedIn = app->GetTime().Frame();
    EXPECT_EQ(Data().Prop2(), 0);
    EXPECT_EQ(Data().Multiple, 2);
    EXPECT_FALSE(Hud().prop2->Interactable());
    EXPECT_TRUE(Hud().mask2->Enabled());
    // The button counts the time down and the coin counter wears the badge.
    EXPECT_EQ(TimeLeft(Hud().prop2Timer), "3:00");
    EXPECT_TRUE(DoubleBadgeShown());
    EXPECT_EQ(TimeLeft(Hud().prop3Timer), "");

    RunFor(90);
    // 90 of 180 s have passed, so half of the mask is left and the timer reads 1:30.
    EXPECT_NEAR(Hud().mask2->FillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(TimeLeft(Hud().prop2Timer), "1:30");
    Levels().SetLevel(3);
    // A second tap while it runs neither stacks nor spends anything.
    Data().Prop2(1);
    // The count was set back to 1 so that this tap has something it could spend.
    TapProp(2);
    EXPECT_EQ(Data().Prop2(), 1);

    // 180 s are 10800 frames, counting the frame of the tap.
    Frames(static_cast<int>(usedIn + 10799 - 1 - app->GetTime().Frame()));
    // The wait ends at frame usedIn + 10798, the 10799th counting the tap's own, so the double
    // still holds; the next frame is the 10800th and ends it. Counting from the current frame
    // makes the frames already spent above irrelevant.
    EXPECT_EQ(Data().Multiple, 2);
    Frame();
    EXPECT_EQ(Data().Multiple, 1);
    EXPECT_TRUE(Hud().prop2->Interactable());
    EXPECT_FALSE(Hud().mask2->Enabled());
    EXPECT_EQ(TimeLeft(Hud().prop2Timer), "");
    EXPECT_FALSE(DoubleBadgeShown());
}

TEST(HudTimeLeftTest, SecondsLeftReadAsMinutesAndSecondsRoundedUp) {
    // Seconds are rounded up before they are split: 59.5 becomes 60 and reads 1:00, and 0.01
    // becomes 1 and reads 0:01. Zero and negative values both read 0:00.
    const std::pair<float, const char*> cases[] = {
        {180, "3:00"}, {179.99f, "3:00"}, {179, "2:59"}, {61, "1:01"}, {59.5f, "1:00"}, {9, "0:09"}, {0.01f, "0:01"},
        {0, "0:00"}, {-3, "0:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameUICanvas::TimeLeftText(seconds), text) << seconds;
}

TEST_F(HudTest, LeavingTheGameEndsTheDoublePayout) {
    StartGame(2);
    TapProp(2);
    ASSERT_EQ(Data().Multiple, 2);
    LoadScene("MainScene");
    Frame();
    // The multiple is kept in the player data, which outlives the scene. Hardly any of the 180 s
    // has passed, so it is leaving the scene that resets it, not the timer.
    EXPECT_EQ(Data().Multiple, 1);
}

TEST_F(HudTest, GoldClawRunsForItsTimeAndIsRestored) {
    StartGame(2);
    ASSERT_NE(MachineCtrl::instance, nullptr);
    Engine::Image* leftHook = MachineCtrl::instance->leftHook;
    ASSERT_NE(leftHook, nullptr);
    // A copy of the name, since the hook's sprite is about to change.
    const std::string normal = leftHook->SpriteName();

    TapProp(3);
    EXPECT_EQ(Data().Prop3(), 0);
    EXPECT_NE(leftHook->SpriteName(), normal);
    EXPECT_FALSE(Hud().prop3->Interactable());
    EXPECT_TRUE(Hud().mask3->Enabled());
    EXPECT_EQ(TimeLeft(Hud().prop3Timer), "3:00");
    EXPECT_FALSE(DoubleBadgeShown()) << "the gold claw doubles nothing";

    // One second more than the prop's 180 s, so the check does not hang on the exact last frame.
    RunFor(181);
    EXPECT_EQ(leftHook->SpriteName(), normal);
    EXPECT_TRUE(Hud().prop3->Interactable());
    EXPECT_FALSE(Hud().mask3->Enabled());
    EXPECT_EQ(TimeLeft(Hud().prop3Timer), "");
}

TEST_F(HudTest, ExtraHooksThenAnEmptyCountOpensTheShop) {
    StartGame(2);
    const int hooks = Data().HoolCount();
    EXPECT_TRUE(BadgeShown(Hud().prop4Text));
    EXPECT_EQ(Hud().prop4Text->GetText(), "1");

    TapProp(4);
    EXPECT_EQ(Data().HoolCount(), hooks + 3);
    EXPECT_EQ(Data().Prop4(), 0);
    EXPECT_FALSE(BadgeShown(Hud().prop4Text));
    // Spending the last prop does not open the shop; only a tap at a count of 0 does.
    EXPECT_EQ(OpenPanel("BuyPropPanel"), nullptr);

    TapProp(4);
    EXPECT_EQ(Data().HoolCount(), hooks + 3);
    // dynamic_cast turns a null pointer into null, so the ASSERT below covers both a shop that is
    // not open and a panel of another type.
    auto* shop = dynamic_cast<BuyPropPanel*>(OpenPanel("BuyPropPanel"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_propIndex, 4);
    // On the HUD's own canvas.
    EXPECT_EQ(shop->GetEntity().GetComponentInParent<GameUICanvas>(), &Hud());

    // Getting a prop again shows the badge again.
    Data().Prop4(2);
    // No frame is stepped first: the badge follows the count as soon as it is set.
    EXPECT_TRUE(BadgeShown(Hud().prop4Text));
    EXPECT_EQ(Hud().prop4Text->GetText(), "2");
}

TEST_F(HudTest, WithTheKitOpenAPropWaitsForTheCashPopUpAndIsUsedOnce) {
    // Made before the scene starts, so the kit is open from its first frame, and destroyed when
    // the test body ends, before the fixture.
    OpenKitWithAd kit;
    StartGame(2);
    const int hooks = Data().HoolCount();
    TapProp(4);
    // The tap has only asked; the prop and the hooks stay as they are until the answer comes.
    EXPECT_EQ(Data().Prop4(), 1);

    Data().Prop4(3);
    Brisa::PPAdsCtrl::Instance().OnNoThanks();
    EXPECT_EQ(Data().HoolCount(), hooks + 3);
    // The count is taken at the answer, not at the tap: 3 becomes 2, although it was 1 when the
    // button was tapped.
    EXPECT_EQ(Data().Prop4(), 2);
    // Later answers belong to other requests.
    Brisa::PPAdsCtrl::Instance().OnNoThanks();
    // The first answer used up the handler, so neither of these two finds one to run.
    Brisa::PPAdsCtrl::Instance().OnCollectAdFinish(true);
    EXPECT_EQ(Data().HoolCount(), hooks + 3);
    EXPECT_EQ(Data().Prop4(), 2);

    // The collect dialog's answer uses it just the same.
    TapProp(4);
    // Even `false`, a video not finished, uses the prop: the hooks reach +6 and the count goes
    // from 2 to 1.
    Brisa::PPAdsCtrl::Instance().OnCollectAdFinish(false);
    EXPECT_EQ(Data().HoolCount(), hooks + 6);
    EXPECT_EQ(Data().Prop4(), 1);
}

TEST_F(HudTest, SettingsButtonOpensTheSettingsOnTheHud) {
    StartGame(2);
    TapLayout(kSettingButton.x, kSettingButton.y);
    Frame();
    Vantor::IUIPanelBehaviour* settings = OpenPanel("SettingPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->PanelObject().GetComponentInParent<GameUICanvas>(), &Hud());
}

TEST_F(HudTest, DebugButtonsShowOnlyWhenAskedFor) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // Set before the scene loads; each pass loads it anew, and Hud() then returns the new
        // canvas.
        GameUICanvas::ShowDebugButtons(shown);
        StartGame(2);
        for (Engine::Button* b : {Hud().lastDebugBtn, Hud().nextDebugBtn, Hud().deleteDeBugBtn, Hud().moneyDebugBtn}) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetEntity().ActiveInHierarchy(), shown);
        }
    }
    // The setting is static and outlives the scene, so it is put back for the tests that follow.
    GameUICanvas::ShowDebugButtons(false);
}

TEST_F(HudTest, DebugButtonsSitOnTheChromeAndLeaveTheFieldToTheClaw) {
    GameUICanvas::ShowDebugButtons(true);
    StartGame(2);
    for (Engine::Button* b : {Hud().lastDebugBtn, Hud().nextDebugBtn, Hud().deleteDeBugBtn, Hud().moneyDebugBtn}) {
        SCOPED_TRACE(b->GetEntity().Name());
        std::optional<Engine::Vec2> centre = Engine::EventSystem::ScreenPointOf(b->GetEntity());
        ASSERT_TRUE(centre);
        EXPECT_FALSE(Hud().IsOnField(*centre));
    }
    // The field's bottom row, where the buttons once lay, casts.
    KeepOres(0);
    Levels().oreList = {OreObjectFactory::Create(2)};
    // Just above the prop shelf. If a debug button took this tap, the claw would not extend or the
    // level would not stay at 2.
    TapLayout(135, 1790);
    Frame();
    EXPECT_EQ(std::string(MachineCtrl::instance->CurState()->Name()), "MachineState_Extend");
    EXPECT_EQ(Data().Level(), 2);
    GameUICanvas::ShowDebugButtons(false);
}

TEST_F(HudTest, DebugButtonsChangeLevelAndAddMoney) {
    GameUICanvas::ShowDebugButtons(true);
    StartGame(2);
    Hud().nextDebugBtn->Click();
    // The click has changed the level by the time it returns; no frame is stepped.
    EXPECT_EQ(Data().Level(), 3);
    EXPECT_FALSE(Levels().oreList.empty());
    Hud().lastDebugBtn->Click();
    Hud().lastDebugBtn->Click();
    Hud().lastDebugBtn->Click();
    // Three steps back from 3 go 2, 1 and 1 again: the button stops at the first level, which
    // holds a single ore.
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(Levels().oreList.size(), 1u);

    const int money = Data().Money();
    Hud().moneyDebugBtn->Click();
    EXPECT_EQ(Data().Money(), money + 10000);
    // The money button counts as one exchange besides adding its 10000 coins.
    EXPECT_EQ(Data().ExchangeCount, 1);
    GameUICanvas::ShowDebugButtons(false);
}

}  // namespace
