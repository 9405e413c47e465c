// The lucky wheel and the wallet readout on the whole game with the reward
// kit opened by the real reward server on loopback (an economy of the test's
// own, so every amount is exact), the real ad wrappers over the ad stand-in
// and the real collect dialog: cash sectors paid through the dialog into the
// kit's ledger and the readout, a win that brings a target within reach and
// so the third wheel, and, with the server down, no cash at all.

#include <optional>
#include <string>

#include "reward/RewardGameSupport.h"
#include "config/global/TipsDefine.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "framework/utility/Utils.h"
#include "game/hud/GameUICanvas.h"
#include "game/hud/WalletReadout.h"
#include "game/wheel/LucklySpinPanel.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/panels/PPCollectPanel.h"
#include "ui/manager/UIManager.h"

namespace {

std::string Rule(const char* event, const char* pick) {
    return std::string(R"({"name": "event_with_rate", "event": ")") + event + R"(", "pick_condition": ")" + pick +
           R"(", "param": "100", "coin_rule_name": "rand_coin", "coin_num": ""})";
}

// The wheel's PayPal cash is exactly 1 and paid directly, its Amazon cash
// exactly 2 after a video; Amazon's first target (2) is one win away.
std::string Economy() {
    return R"({"mulit_currency": [
  {"currency": "PayPal", "is_float": "1",
   "item_configs": [{"item_name": "g0", "value": "50", "item_conditions": []}],
   "pop_rules": [)" +
           Rule("WheelPP", "direct") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,1,1"}]}},
  {"currency": "Amazon", "is_float": "1",
   "item_configs": [{"item_name": "g0", "value": "2", "item_conditions": []}],
   "pop_rules": [)" +
           Rule("WheelAM", "ad") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,2,2"}]}}
]})";
}

class WheelOnTheKitTest : public RewardTest::RewardGameFixture {
protected:
    ~WheelOnTheKitTest() override { Engine::LocalClock::Override(nullptr); }

    void Start(bool serverUp) {
        Engine::AdSettings ads;
        ads.latency = 0.1;
        ads.video = 1;
        Engine::AdMediation::Shared().Configure(ads);
        if (serverUp) {
            StartServer(Economy());
        } else {
            UseServerDown();
        }
        Data().Level(3);
        ASSERT_TRUE(StartFromLoading(60));
        ASSERT_TRUE(RunUntil([] { return Brisa::BrisaHub::Instance().rewordAds->HasReward(); }, 5));
        ASSERT_NE(GameUICanvas::Current(), nullptr);
    }

    static WalletReadout* Readout() {
        return GameUICanvas::Current()->GetEntity().GetComponentInChildren<WalletReadout>(/*includeInactive=*/true);
    }
    LucklySpinPanel* OpenWheel() {
        RunFor(0.6);
        Tap(&GameUICanvas::Current()->lucklySpinBtn->GetEntity());
        RunFor(0.5);  // shown in full
        return OpenPanel<LucklySpinPanel>();
    }
    // A spin onto `sector` (the tick count that seeds the draw set to one
    // that draws it), paid by a video watched to its end.
    void Spin(LucklySpinPanel& wheel, int sector) {
        for (int64_t ticks = 1;; ++ticks) {
            Engine::Random::Seed(static_cast<int32_t>(ticks));
            if (Vantor::Utils::RandomIndex(*wheel.curBranchWeight) == sector) {
                Engine::LocalClock::Override([ticks] { return ticks; });
                break;
            }
        }
        Tap(&wheel.spin1->GetEntity());
        WatchVideo();
        ASSERT_TRUE(wheel.isRotating);
        ASSERT_TRUE(RunUntil([&wheel] { return !wheel.isRotating; }, 4));
        EXPECT_EQ(wheel.curPropIndex, sector);
    }
    // Collects in the collect dialog of a cash sector and waits for its money to land.
    void Collect(bool video) {
        Brisa::PPCollectPanel* dialog = OpenPanel<Brisa::PPCollectPanel>();
        ASSERT_NE(dialog, nullptr) << "a cash sector opens the kit's collect dialog";
        RunFor(0.5);
        Tap(&dialog->collectBtn->GetEntity());
        if (video) WatchVideo();
        ASSERT_TRUE(RunUntil([] { return OpenPanel<Brisa::PPCollectPanel>() == nullptr; }, 3));
        RunFor(0.5);
    }
};

TEST_F(WheelOnTheKitTest, CashSectorsPayThroughTheCollectDialogIntoTheReadout) {
    Start(/*serverUp=*/true);
    ASSERT_EQ(KitStatus(), QelStatus::QEL_OPEN);
    WalletReadout* readout = Readout();
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->GetEntity().ActiveInHierarchy());
    const std::string& symbol = Vantor::TipsDefine::LanguageSymbol();
    EXPECT_EQ(readout->ppCashText->GetText(), symbol + "0.00");

    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Variant(), 2) << "no target within reach yet";

    Spin(*wheel, 0);  // PayPal cash, paid directly
    Collect(/*video=*/false);
    EXPECT_FLOAT_EQ(Qel::QelApi::GetCash("PayPal"), 1);
    EXPECT_EQ(readout->ppCashText->GetText(), symbol + "1.00");

    Spin(*wheel, 1);  // Amazon cash, after a second video
    Collect(/*video=*/true);
    EXPECT_FLOAT_EQ(Qel::QelApi::GetCash("Amazon"), 2);
    EXPECT_EQ(readout->amCashText->GetText(), symbol + "2.00");
    EXPECT_EQ(Data().LucklySpinCount(), 0) << "the second wheel counts no spins";

    // The Amazon target is now within reach: the next wheel is the third,
    // and it counts its spins.
    Tap(&wheel->closeBtn->GetEntity());
    RunFor(0.5);
    log.Clear();
    wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Variant(), 3);
    EXPECT_EQ(LinesWith("am:True"), 1);
    Spin(*wheel, 4);
    Collect(/*video=*/false);
    EXPECT_FLOAT_EQ(Qel::QelApi::GetCash("PayPal"), 2);
    EXPECT_EQ(wheel->sliderText->GetText(), "1/5");
}

TEST_F(WheelOnTheKitTest, WithTheServerDownTheWheelOffersNoCashAndNoBalanceShows) {
    Start(/*serverUp=*/false);
    ASSERT_EQ(KitStatus(), QelStatus::QEL_CLOSE);
    ASSERT_NE(Readout(), nullptr);
    EXPECT_FALSE(Readout()->GetEntity().ActiveInHierarchy());
    LucklySpinPanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Variant(), 1);
    Spin(*wheel, 6);
    EXPECT_EQ(Data().Money(), 500);
    EXPECT_EQ(OpenPanel<Brisa::PPCollectPanel>(), nullptr);
}

}  // namespace
