// The claw game's panels on the real game scene and templates: what each one
// pays or changes, when it does so, and that bad parameters grant nothing.

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "config/assets/SpriteManager.h"
#include "config/audio/AudioManager.h"
#include "config/language/LanguageManager.h"
#include "config/settings/SettingData.h"
#include "config/settings/Visrator.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/GameParts.h"
#include "game/effects/AutoRefreshCoin.h"
#include "game/effects/MoneyFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/panels/PanelCommon.h"
#include "game/panels/BuyPropPanel.h"
#include "game/panels/ExchangePanel.h"
#include "game/panels/MysteryPanel.h"
#include "game/panels/PointerRotateMono.h"
#include "game/panels/RewardPanel.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SuccessPanel.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "ui/alert/Alert.h"
#include "ui/manager/UIManager.h"
#include "support/RewardStubs.h"

namespace {

using Vantor::UIManager;

class PanelsTest : public GameTest::GameFixture {
protected:
    PanelsTest() {
        // Each test's settings come from its own data folder.
        Vantor::SettingData::Unload();
        LoadScene("GameScene");
        Frame();
        Engine::Log::SetEnabled(true);  // the scene's start-up switches the log off
    }

    template <class P>
    P* Open(const char* path, std::any param = {}) {
        auto* panel = dynamic_cast<P*>(UIManager::Instance().Create(path, std::move(param), Vantor::PanelMaskMode::None, {}));
        EXPECT_NE(panel, nullptr) << path;
        return panel;
    }
    template <class T>
    static T* Part(Vantor::IUIPanelBehaviour* panel, const char* name) {
        return GameParts::Get<T>(panel->PanelObject(), name);
    }
    static std::string LanguageText(const std::string& key) {
        return Vantor::LanguageManager::Instance().GetText(key).value_or("<missing " + key + ">");
    }
    // The fly of a won prop on its way into HUD button k, or nullptr.
    static Engine::Entity* PropFlyTo(int k) {
        Engine::Button* button = GameUICanvas::Current() ? GameUICanvas::Current()->PropButton(k) : nullptr;
        return button ? button->GetEntity().FindChild("PropFly") : nullptr;
    }
    // The coin fly under the HUD's coin icon, or nullptr.
    static MoneyFly* CoinFly() {
        GameUICanvas* hud = GameUICanvas::Current();
        return hud && hud->moneyIcon ? hud->moneyIcon->GetEntity().GetComponentInChildren<MoneyFly>(true) : nullptr;
    }
};

TEST_F(PanelsTest, EveryTemplateHasItsPartsAndItsSprites) {
    ASSERT_NE(Vantor::SpriteManager::Instance().LoadAtlas("atlas", "Panels"), nullptr);
    ASSERT_NE(Vantor::SpriteManager::Instance().LoadAtlas("atlas", "Wheel"), nullptr);
    const std::pair<const char*, std::any> panels[] = {
        {SuccessPanel::kPath, {}},          {RewardPanel::kPath, std::vector<int>{2, 1, 1}},
        {MysteryPanel::kPath, 3},           {BuyPropPanel::kPath, 4},
        {ExchangePanel::kPath, {}},         {SettingPanel::kPath, {}},
        {"Prefabs/Panels/LucklySpinPanel", {}},
    };
    for (const auto& [path, param] : panels) {
        SCOPED_TRACE(path);
        const size_t errorsBefore = log.Count(Engine::LogLevel::Error);
        Vantor::IUIPanelBehaviour* panel = UIManager::Instance().Create(path, param, Vantor::PanelMaskMode::None, {});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), errorsBefore);
        std::vector<Engine::Entity*> queue{&panel->PanelObject()};
        for (size_t i = 0; i < queue.size(); ++i) {
            for (size_t c = 0; c < queue[i]->ChildCount(); ++c) queue.push_back(queue[i]->Child(c));
            if (auto* image = queue[i]->GetComponent<Engine::Image>(); image && !image->SpriteName().empty()) {
                EXPECT_NE(image->GetSprite(), nullptr) << queue[i]->Path() << " shows '" << image->SpriteName() << "'";
            }
        }
        panel->Close();
        RunFor(0.5);
    }
}

TEST_F(PanelsTest, LevelEndOffersTheLevelsCoinsAndTheFreeClaimStartsTheNextLevel) {
    struct Case {
        int level;
        int offered;
    };
    NoAdFill();
    for (const Case c : {Case{3, 300}, Case{7, 120}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Data().Level(c.level);
        Data().Money(50);
        RunFor(0.6);  // the coin counter has counted to 50
        auto* panel = Open<SuccessPanel>(SuccessPanel::kPath);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Part<Engine::TextLabel>(panel, "baseMoneyText")->GetText(), std::to_string(c.offered));
        // No ad is there: the video claim cannot be pressed, and
        // the panel says plainly why instead of offering a payout nobody can get.
        EXPECT_FALSE(panel->ShowsVideoReady());
        EXPECT_FALSE(Part<Engine::Button>(panel, "videoReceiveBtn")->Click());
        EXPECT_LT(Engine::CanvasGroup::AlphaAt(panel->videoReceiveBtn->GetEntity()), 1.0f);
        EXPECT_EQ(panel->videoText->GetText(), LanguageText(SuccessPanel::kNoVideoKey));
        EXPECT_TRUE(panel->needVideoText->GetEntity().ActiveInHierarchy());
        EXPECT_EQ(panel->needVideoText->GetText(), LanguageText(SuccessPanel::kNeedVideoKey));
        EXPECT_FALSE(Part<Engine::TextLabel>(panel, "multioleText")->GetEntity().ActiveInHierarchy());
        EXPECT_GT(panel->freeReceiveBtn->GetTransform().LocalScale().x,
                  panel->videoReceiveBtn->GetTransform().LocalScale().x)
            << "the free claim is the main button";

        EXPECT_TRUE(Part<Engine::Button>(panel, "freeReceiveBtn")->Click());
        EXPECT_EQ(Data().Money(), 50 + c.offered);
        EXPECT_EQ(Data().Level(), c.level + 1);
        EXPECT_FALSE(IsOpen(panel));
        // Credited at once; a fly shows the coins landing on the counter,
        // which holds them back until then.
        MoneyFly* fly = CoinFly();
        ASSERT_NE(fly, nullptr);
        EXPECT_EQ(fly->Amount(), c.offered);
        auto* counter = GameUICanvas::Current()->GetEntity().GetComponentInChildren<AutoRefreshCoin>(true);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->Shown(), 50);
        // A second tap while the panel fades out pays nothing more.
        Part<Engine::Button>(panel, "freeReceiveBtn")->Click();
        EXPECT_EQ(Data().Money(), 50 + c.offered);
        EXPECT_EQ(Data().Level(), c.level + 1);
        RunFor(1.6);
        EXPECT_EQ(CoinFly(), nullptr);
        EXPECT_EQ(counter->Shown(), 50 + c.offered);
        EXPECT_EQ(Data().Money(), 50 + c.offered) << "the fly credits nothing more";
    }
}

// Puts a rewarded-ad wrapper with an ad always ready into the hub while it lives.
class ReadyRewardedAd : public TestSupport::StubRewardAds {
public:
    ReadyRewardedAd() : previous_(Brisa::BrisaHub::Instance().rewordAds) { Brisa::BrisaHub::Instance().rewordAds = this; }
    ~ReadyRewardedAd() override {
        Brisa::BrisaHub::Instance().rewordAds = previous_;
        Brisa::PPAdsCtrl::Instance().RewardedAdsClosed.Clear();
    }
    bool HasReward() const override { return true; }

private:
    Brisa::IZoSimpleRewardAds* previous_;
};

TEST_F(PanelsTest, PointerShowsTheSegmentPayoutAndTheVideoClaimPaysIt) {
    NoAdFill();
    Data().Level(3);
    auto* panel = Open<SuccessPanel>(SuccessPanel::kPath);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->pointerRotateMono, nullptr);
    ASSERT_NE(panel->pointAnimator, nullptr);
    Engine::TextLabel* payout = Part<Engine::TextLabel>(panel, "multioleText");
    ASSERT_NE(payout, nullptr);

    // The sweep enters a segment every 0.4 s: 2, 5, 10, 5, 2 and back.
    struct Step {
        double at;
        int multiple;
    };
    for (const Step s : {Step{0.1, 2}, Step{0.5, 5}, Step{0.9, 10}, Step{1.3, 5}, Step{1.7, 2}, Step{2.5, 5}}) {
        RunUntil(s.at);
        EXPECT_EQ(panel->pointerRotateMono->GeCurrentMultiple(), s.multiple) << "at " << s.at;
        EXPECT_EQ(payout->GetText(), std::to_string(300 * s.multiple)) << "at " << s.at;
    }

    RunUntil(2.9);  // back on the 10 segment
    // No ad is there: the request is refused and the pointer swings on.
    panel->OnVideoReceive();
    EXPECT_TRUE(panel->pointAnimator->IsPlaying());

    ReadyRewardedAd readyAd;
    // An ad that becomes ready while the panel is open brings the video claim back.
    EXPECT_FALSE(panel->ShowsVideoReady());
    Frame();
    EXPECT_TRUE(panel->ShowsVideoReady());
    EXPECT_TRUE(panel->videoReceiveBtn->Interactable());
    EXPECT_EQ(panel->videoText->GetText(), LanguageText(SuccessPanel::kVideoKey));
    EXPECT_FALSE(panel->needVideoText->GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(payout->GetEntity().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(panel->videoReceiveBtn->GetEntity()), 1.0f);
    panel->OnVideoReceive();
    EXPECT_FALSE(panel->pointAnimator->IsPlaying());
    RunFor(1.0);  // frozen: the pointer stays on 10
    EXPECT_EQ(panel->pointerRotateMono->GeCurrentMultiple(), 10);

    panel->OnRewardedAdsClosed(false);  // no reward: swing on, stay open
    EXPECT_TRUE(panel->pointAnimator->IsPlaying());
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(Data().Money(), 0);

    panel->OnVideoReceive();
    const int multiple = panel->pointerRotateMono->GeCurrentMultiple();
    panel->OnRewardedAdsClosed(true);
    EXPECT_EQ(Data().Money(), 300 * multiple);
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_FALSE(IsOpen(panel));
    panel->OnRewardedAdsClosed(true);  // a late second answer pays nothing
    EXPECT_EQ(Data().Money(), 300 * multiple);
    EXPECT_EQ(Data().Level(), 4);
}

TEST_F(PanelsTest, WheelRewardIsGrantedWhenThePanelOpens) {
    struct Case {
        const char* name;
        std::any item;
        const char* sprite;
        const char* count;
        int money, prop3, exchange, spin;
    };
    // Start: 10 coins, one prop 3, no exchange chance, wheel progress 3.
    const Case cases[] = {
        {"props as a list", std::vector<int>{2, 3, 2}, "luck3", "x2", 10, 3, 0, 3},
        {"small coins as an array", std::array<int, 3>{1, 2, 200}, "luck6", "x200", 210, 1, 0, 3},
        {"big coins", std::vector<int>{1, 3, 500}, "luck7", "x500", 510, 1, 0, 3},
        {"exchange chance", std::vector<int>{4, 1, 1}, "luck5", "x1", 10, 1, 1, 0},
        {"cash is the kit's", std::vector<int>{3, 1, 1}, "", "", 10, 1, 0, 3},
        {"unknown kind", std::vector<int>{9, 1, 5}, "", "", 10, 1, 0, 3},
        {"prop out of range", std::vector<int>{2, 7, 1}, "", "", 10, 1, 0, 3},
        {"negative amount", std::vector<int>{1, 1, -100}, "", "", 10, 1, 0, 3},
        {"too short", std::vector<int>{2, 3}, "", "", 10, 1, 0, 3},
        {"not an item", std::string("2,3,2"), "", "", 10, 1, 0, 3},
        {"nothing", std::any{}, "", "", 10, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().ResetForTests();
        Data().Money(10);
        Data().LucklySpinCount(3);
        auto* panel = Open<RewardPanel>(RewardPanel::kPath, c.item);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Data().Money(), c.money);
        EXPECT_EQ(Data().Prop3(), c.prop3);
        EXPECT_EQ(Data().ExchangeCount, c.exchange);
        EXPECT_EQ(Data().LucklySpinCount(), c.spin);
        EXPECT_EQ(Part<Engine::Image>(panel, "icon")->SpriteName(), c.sprite);
        EXPECT_EQ(Part<Engine::TextLabel>(panel, "numText")->GetText(), c.count);

        // Continue only closes: nothing more is granted.
        EXPECT_TRUE(Part<Engine::Button>(panel, "continueBtn")->Click());
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_EQ(Data().Money(), c.money);
        EXPECT_EQ(Data().Prop3(), c.prop3);
        RunFor(0.3);
    }
    EXPECT_TRUE(log.Contains("RewardPanel: the parameter is not a reward item"));
    EXPECT_TRUE(log.Contains("RewardPanel: negative amount in [1, 1, -100]"));
}

TEST_F(PanelsTest, LightTurnsOnceInEightSecondsUntilThePanelCloses) {
    auto* panel = Open<RewardPanel>(RewardPanel::kPath, std::vector<int>{1, 1, 100});
    ASSERT_NE(panel, nullptr);
    Engine::Ref<Engine::Entity> light(GameParts::Find(panel->PanelObject(), "lightImg"));
    ASSERT_FALSE(light.Empty());
    RunFor(2.0);
    EXPECT_NEAR(light->GetTransform().LocalRotation(), 90.0f, 1.0f);
    RunFor(8.0);  // a whole turn later it is back at the same angle, still turning
    EXPECT_NEAR(light->GetTransform().LocalRotation(), 90.0f, 1.0f);

    panel->Close();
    const float stopped = light->GetTransform().LocalRotation();
    Frames(6);  // the hide effect plays; the light no longer turns
    if (!light.Empty()) {
        EXPECT_FLOAT_EQ(light->GetTransform().LocalRotation(), stopped);
    }
    RunFor(0.5);
    EXPECT_TRUE(light.Empty());
}

TEST_F(PanelsTest, MysteryPropIsGrantedOnContinueOnly) {
    Data().Prop2(1);
    auto* panel = Open<MysteryPanel>(MysteryPanel::kPath, 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Part<Engine::Image>(panel, "rewardIcon")->SpriteName(), "icon2");
    RunFor(1.0);
    EXPECT_EQ(Data().Prop2(), 1);

    // The bag says which prop it held and what it does.
    EXPECT_EQ(Part<Engine::TextLabel>(panel, "propNameText")->GetText(), LanguageText("Prop-Double"));
    EXPECT_EQ(Part<Engine::TextLabel>(panel, "propDescText")->GetText(), LanguageText("Prop-DoubleDesc"));

    Engine::Button* next = Part<Engine::Button>(panel, "continueBtn");
    EXPECT_TRUE(next->Click());
    EXPECT_EQ(Data().Prop2(), 2);
    next->Click();  // during the hide effect
    EXPECT_EQ(Data().Prop2(), 2);
    EXPECT_FALSE(IsOpen(panel));
    // The prop flies into its button and is gone once it has landed.
    Engine::Ref<Engine::Entity> fly(PropFlyTo(2));
    ASSERT_FALSE(fly.Empty());
    EXPECT_EQ(fly->GetComponent<Engine::Image>()->SpriteName(), "hud_prop2");
    RunFor(0.7);
    EXPECT_TRUE(fly.Empty());

    // A bag parameter that names no prop shows nothing and grants nothing.
    auto* odd = Open<MysteryPanel>(MysteryPanel::kPath, std::string("2"));
    ASSERT_NE(odd, nullptr);
    Part<Engine::Button>(odd, "continueBtn")->Click();
    EXPECT_EQ(Data().Prop1() + Data().Prop2() + Data().Prop3() + Data().Prop4(), 1 + 2 + 1 + 1);
}

TEST_F(PanelsTest, ShopSellsForCoinsOrTellsWhatIsMissing) {
    struct Case {
        const char* name;
        int money;
        const char* button;
        int moneyAfter, prop2After;
        const char* alertKey;  // nullptr: no toast
    };
    const Case cases[] = {
        {"exactly enough coins", 400, "moneyGetBtn", 0, 2, nullptr},
        {"one coin short", 399, "moneyGetBtn", 399, 1, "Alert-NoMoney"},
        {"no video ready", 400, "videoGetBtn", 400, 1, "Alert-NoAds"},
    };
    // The HUD brings the ads kit up with the scene; without fill no video
    // becomes ready while the cases run.
    NoAdFill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().Money(c.money);
        Data().Prop2(1);
        auto* panel = Open<BuyPropPanel>(BuyPropPanel::kPath, 2);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Part<Engine::Image>(panel, "propShowImg")->SpriteName(), "prop2");
        EXPECT_EQ(Part<Engine::TextLabel>(panel, "priceText")->GetText(), "400");

        EXPECT_TRUE(Part<Engine::Button>(panel, c.button)->Click());
        EXPECT_EQ(Data().Money(), c.moneyAfter);
        EXPECT_EQ(Data().Prop2(), c.prop2After);
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_EQ(PropFlyTo(2) != nullptr, c.prop2After == 2) << "only a bought prop flies home";
        const std::vector<std::string> alerts = ToastTexts();
        if (c.alertKey) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0], LanguageText(c.alertKey));
            EXPECT_FALSE(alerts[0].empty());
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        RunFor(2.6);  // the toast goes
    }

    // Each prop's shop names it and says what it does, in the player's language.
    for (int prop = 1; prop <= 4; ++prop) {
        SCOPED_TRACE(prop);
        auto* panel = Open<BuyPropPanel>(BuyPropPanel::kPath, prop);
        ASSERT_NE(panel, nullptr);
        const std::string name = Part<Engine::TextLabel>(panel, "propNameText")->GetText();
        EXPECT_EQ(name, LanguageText(PanelCommon::PropNameKey(prop)));
        EXPECT_EQ(Part<Engine::TextLabel>(panel, "propDescText")->GetText(),
                  LanguageText(PanelCommon::PropDescKey(prop)));
        EXPECT_FALSE(name.empty());
        panel->Close();
        RunFor(0.3);
    }

    // A prop number the shop does not sell: logged, nothing spent, and it still closes.
    Data().Money(1000);
    auto* odd = Open<BuyPropPanel>(BuyPropPanel::kPath, 5);
    ASSERT_NE(odd, nullptr);
    Part<Engine::Button>(odd, "moneyGetBtn")->Click();
    EXPECT_EQ(Data().Money(), 1000);
    EXPECT_FALSE(IsOpen(odd));
}

TEST_F(PanelsTest, ShopClosesWithTheBackKeyButTheExchangeHintLeadsOnlyToTheWheel) {
    auto* shop = Open<BuyPropPanel>(BuyPropPanel::kPath, 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(UIManager::Instance().PressTopCloseButton());
    EXPECT_FALSE(IsOpen(shop));
    RunFor(0.5);

    auto* exchange = Open<ExchangePanel>(ExchangePanel::kPath);
    ASSERT_NE(exchange, nullptr);
    EXPECT_FALSE(UIManager::Instance().PressTopCloseButton());
    EXPECT_TRUE(IsOpen(exchange));
    // It gives way to the wheel, whose close button the back key presses.
    EXPECT_TRUE(Part<Engine::Button>(exchange, "gotoSpinBtn")->Click());
    EXPECT_FALSE(IsOpen(exchange));
    RunFor(0.5);
    for (auto* open : UIManager::Instance().GetAllPanelList()) {
        EXPECT_EQ(dynamic_cast<ExchangePanel*>(open), nullptr);
    }
    ASSERT_FALSE(UIManager::Instance().GetAllPanelList().empty());
    Vantor::IUIPanelBehaviour* wheel = UIManager::Instance().GetAllPanelList().back();
    EXPECT_EQ(wheel->PanelObject().Name(), "LucklySpinPanel");
    EXPECT_TRUE(UIManager::Instance().PressTopCloseButton());
    EXPECT_FALSE(IsOpen(wheel));
}

TEST_F(PanelsTest, SettingsSwitchTheSoundsAndVibrationAndSurviveARestart) {
    ASSERT_NE(Vantor::AudioManager::Instance(), nullptr);
    Vantor::Visrator::Instance().IsOn(true);
    auto* panel = Open<SettingPanel>(SettingPanel::kPath);
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"toggle1", "toggle2", "toggle3"}) EXPECT_TRUE(Part<Engine::Toggle>(panel, name)->IsOn());
    RunFor(0.4);  // the show effect has ended: taps land where the layout puts the toggles

    // Toggles sit 250 right of the centre, at 150, -20 and -190 up from it.
    TapLayout(540 + 250, 1170 - 150);
    Frame();
    EXPECT_FALSE(Vantor::AudioManager::Instance()->OpenBGMAudio());
    EXPECT_TRUE(Vantor::AudioManager::Instance()->OpenEffectAudio());
    TapLayout(540 + 250, 1170 + 190);
    Frame();
    EXPECT_FALSE(Vantor::Visrator::Instance().IsOn());
    EXPECT_FALSE(panel->animator1->GetBool(SettingPanel::kIsOn));
    EXPECT_TRUE(panel->animator2->GetBool(SettingPanel::kIsOn));
    EXPECT_FALSE(panel->animator3->GetBool(SettingPanel::kIsOn));
    TapLayout(540 + 250, 1170 + 20);
    Frame();
    EXPECT_FALSE(Vantor::AudioManager::Instance()->OpenEffectAudio());
    TapLayout(540 + 250, 1170 + 20);  // and back on
    Frame();
    EXPECT_TRUE(Vantor::AudioManager::Instance()->OpenEffectAudio());
    EXPECT_TRUE(UIManager::Instance().PressTopCloseButton());
    RunFor(0.5);

    // A restart: a new application on the same data folder reads the file afresh.
    app.reset();
    Vantor::SettingData::Unload();
    app = std::make_unique<Engine::Application>();
    Engine::Resources::RegisterContentScenes(app->Scenes());
    LoadScene("GameScene");
    Frame();
    ASSERT_NE(Vantor::AudioManager::Instance(), nullptr);
    EXPECT_FALSE(Vantor::AudioManager::Instance()->OpenBGMAudio());
    EXPECT_TRUE(Vantor::AudioManager::Instance()->OpenEffectAudio());
    EXPECT_FALSE(Vantor::Visrator().IsOn());

    auto* again = Open<SettingPanel>(SettingPanel::kPath);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->toggle1->IsOn());
    EXPECT_TRUE(again->toggle2->IsOn());
    EXPECT_FALSE(again->toggle3->IsOn());
    EXPECT_FALSE(again->animator1->GetBool(SettingPanel::kIsOn));
    EXPECT_FALSE(again->animator3->GetBool(SettingPanel::kIsOn));
}

}  // namespace
