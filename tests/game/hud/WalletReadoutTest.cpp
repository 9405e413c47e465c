// The wallet readout in the HUD's top bar on the whole game scene: shown
// only with the reward kit open, the kit's balances with the language's
// currency symbol and two decimals, refreshed when a balance changes, and
// laid out with the rest of the top bar and the field.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>

#include "GameTestSupport.h"
#include "KitStandIn.h"
#include "config/global/TipsDefine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "framework/GI.h"
#include "game/hud/GameUICanvas.h"
#include "game/hud/HudLayout.h"
#include "game/hud/WalletReadout.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/PPDLREvent.h"
#include "reward/PPWidgetConfig.h"
#include "ui/manager/UIManager.h"

namespace {

using GameTest::KitStandIn;

class WalletReadoutTest : public GameTest::GameFixture {
protected:
    WalletReadoutTest() { Engine::Prefs::CloseShared(); }  // the kit's ledger of this test's folder
    ~WalletReadoutTest() override { Engine::Prefs::CloseShared(); }

    void StartGame() {
        Data().Level(2);
        LoadScene("GameScene");
        Frames(2);
        Engine::Log::SetEnabled(true);
        ASSERT_NE(GameUICanvas::Current(), nullptr);
    }
    Engine::Entity& Hud() { return GameUICanvas::Current()->GetEntity(); }
    WalletReadout* Readout() { return Hud().GetComponentInChildren<WalletReadout>(/*includeInactive=*/true); }
    static void BalanceChanged(const std::string& currency) {
        Vantor::GI::EventCtrl()->SendEvent<Brisa::PPDLREvent::RefreshCashProgress>(currency);
    }
};

TEST_F(WalletReadoutTest, HiddenUnlessTheKitIsOpen) {
    for (QelStatus status : {QelStatus::NOT_INIT, QelStatus::INITING, QelStatus::QEL_CLOSE}) {
        SCOPED_TRACE(QelStatusName(status));
        KitStandIn kit(status);
        StartGame();
        ASSERT_NE(Readout(), nullptr);
        EXPECT_FALSE(Readout()->GetEntity().ActiveInHierarchy());
    }
}

TEST_F(WalletReadoutTest, ShowsBothBalancesAndFollowsTheirChanges) {
    KitStandIn kit;
    KitStandIn::Book(PPCurrencyCofig::coin, 1.5f);
    KitStandIn::Book(PPCurrencyCofig::amazon, 12.25f);
    StartGame();
    WalletReadout* readout = Readout();
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->GetEntity().ActiveInHierarchy());
    const std::string& symbol = Vantor::TipsDefine::LanguageSymbol();
    EXPECT_FALSE(symbol.empty());
    EXPECT_EQ(readout->ppCashText->GetText(), symbol + "1.50");
    EXPECT_EQ(readout->amCashText->GetText(), symbol + "12.25");

    // A booking shows once its event comes, and only on its own currency's pill.
    KitStandIn::Book(PPCurrencyCofig::coin, 0.26f);
    KitStandIn::Book(PPCurrencyCofig::amazon, 1);
    EXPECT_EQ(readout->ppCashText->GetText(), symbol + "1.50");
    BalanceChanged(PPCurrencyCofig::coin);
    EXPECT_EQ(readout->ppCashText->GetText(), symbol + "1.76");
    EXPECT_EQ(readout->amCashText->GetText(), symbol + "12.25");
    const Engine::Entity* pill = readout->ppCashText->GetEntity().Parent();
    Frame();
    EXPECT_GT(pill->GetTransform().LocalScale().x, 1.0f) << "the pill swells as the cash lands";
    BalanceChanged(PPCurrencyCofig::iPhone12);
    EXPECT_EQ(readout->amCashText->GetText(), symbol + "12.25");
    BalanceChanged(PPCurrencyCofig::amazon);
    EXPECT_EQ(readout->amCashText->GetText(), symbol + "13.25");
    RunFor(0.5);
    EXPECT_FLOAT_EQ(pill->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(WalletReadoutTest, SitsInTheTopBarBesideTheCoinsAndOffTheField) {
    KitStandIn kit;
    StartGame();
    EXPECT_EQ(HudLayout::TopBarProblems(Hud()), std::vector<std::string>{});
    EXPECT_FALSE(log.Contains("top bar:"));
    // Where the collect dialog's money lands: the two icons of the readout,
    // on the top bar's chrome, not on the field.
    for (Brisa::WalletType wallet : {Brisa::WalletType::PayPal, Brisa::WalletType::Amazon}) {
        Engine::Transform* icon = HudLayout::WalletIcon(Hud(), wallet);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon, Readout()->Icon(wallet));
        std::optional<Engine::Vec2> at = Engine::EventSystem::ScreenPointOf(icon->GetEntity());
        ASSERT_TRUE(at);
        EXPECT_FALSE(GameUICanvas::Current()->IsOnField(*at));
        EXPECT_LT(at->y, 100.0f) << "within the top bar's 200 layout units (100 pixels here)";
    }
    // The field below the bar is the same with the readout shown.
    const std::optional<Engine::Rect> field = HudLayout::FieldBounds(Hud());
    Readout()->GetEntity().SetActive(false);
    EXPECT_EQ(HudLayout::FieldBounds(Hud()), field);

    // The collect dialogs' money lands on those very icons.
    for (const char* path : {Brisa::PPWidgetConfig::PPConllectPanel, Brisa::PPWidgetConfig::PPCollectAmazon}) {
        SCOPED_TRACE(path);
        Vantor::IUIPanelBehaviour* dialog = Vantor::UIManager::Instance().Create(
            path,
            Qel::CanShowResult::Success("PayPal", true, Qel::PickCondition::direct, Qel::CoinRuleType::Rand, 0.5f),
            Vantor::PanelMaskMode::Block, {});
        ASSERT_NE(dialog, nullptr);
        RunFor(0.5);  // its show effect has ended
        for (const auto& [end, wallet] : {std::pair{"ppEndPos", Brisa::WalletType::PayPal},
                                          std::pair{"amEndPos", Brisa::WalletType::Amazon}}) {
            const Engine::Entity* target = dialog->PanelObject().FindChild(end);
            ASSERT_NE(target, nullptr) << end;
            const Engine::Vec3 landing = target->GetTransform().Position();
            const Engine::Vec3 icon = HudLayout::WalletIcon(Hud(), wallet)->Position();
            EXPECT_NEAR(landing.x, icon.x, 0.01f) << end;
            EXPECT_NEAR(landing.y, icon.y, 0.01f) << end;
        }
        dialog->Close();
        RunFor(0.5);
    }

    // A part moved onto another is reported.
    Engine::Entity* wallet = Readout()->GetEntity().GetRect() ? &Readout()->GetEntity() : nullptr;
    ASSERT_NE(wallet, nullptr);
    wallet->GetRect()->AnchoredPosition({300, -100});
    EXPECT_EQ(HudLayout::TopBarProblems(Hud()), std::vector<std::string>{"walletBar overlaps coinCounter"});
    wallet->GetRect()->AnchoredPosition({610, 40});
    EXPECT_EQ(HudLayout::TopBarProblems(Hud()), std::vector<std::string>{"walletBar sticks out of topBar"});
}

}  // namespace
