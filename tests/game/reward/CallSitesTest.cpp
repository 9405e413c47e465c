// Every reward path of the play loop from the player's tap to the booked
// balance, on the whole game with the kit opened by the real reward server
// (an economy of the test's own, so every amount is exact), the real ad
// wrappers over the ad stand-in and the real collect dialog: tokens, a prop
// with the kit open, the flying gift, the level end's and the shop's videos,
// and a requester that is gone before its dialog ends.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RewardGameSupport.h"
#include "config/global/PrefabConfig.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/SpecialOrePayout.h"
#include "game/effects/FlyGift.h"
#include "game/hud/GameUICanvas.h"
#include "game/level/LevelManager.h"
#include "game/panels/BuyPropPanel.h"
#include "game/panels/PointerRotateMono.h"
#include "game/panels/SuccessPanel.h"
#include "game/scene/GameCanvas.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/IQelPPAdsPlayer.h"
#include "reward/PPAdsCtrl.h"
#include "reward/panels/PPCollectPanel.h"
#include "ui/manager/UIManager.h"

namespace {

std::string Rule(const char* event, const char* pick) {
    return std::string(R"({"name": "event_with_rate", "event": ")") + event + R"(", "pick_condition": ")" + pick +
           R"(", "param": "100", "coin_rule_name": "rand_coin", "coin_num": ""})";
}

// PayPal rewards are exactly 1, Amazon ones exactly 2.
std::string Economy() {
    const std::string item = R"({"item_name": "g0", "value": "50", "item_conditions": []})";
    return R"({"mulit_currency": [
  {"currency": "PayPal", "is_float": "1", "item_configs": [)" +
           item + R"(], "pop_rules": [)" + Rule("FreePP", "direct") + "," + Rule("LevelPP", "ad") + "," +
           Rule("ItemPP", "ad") + "," + Rule("FlyPP", "direct") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,1,1"}]}},
  {"currency": "Amazon", "is_float": "1", "item_configs": [)" +
           item + R"(], "pop_rules": [)" + Rule("FreeAM", "direct") + "," + Rule("LevelAM", "ad") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,2,2"}]}}
]})";
}

class Requester : public Engine::Component, public Brisa::IQelPPAdsPlayer {
public:
    void OnCollectAdFinish(bool) override { ++answers; }
    void OnNoThanks() override { ++answers; }
    void ShowNopop(const std::string&, float, const std::function<void()>&) override { ++answers; }
    int answers = 0;
};

class CallSitesTest : public RewardTest::RewardGameFixture {
protected:
    void SetUp() override {
        Engine::AdSettings ads;
        ads.latency = 0.1;
        ads.video = 1;
        Engine::AdMediation::Shared().Configure(ads);
        StartServer(Economy());
        Data().Level(3);
        ASSERT_TRUE(StartFromLoading(10));
        ASSERT_EQ(KitStatus(), QelStatus::QEL_OPEN);
        ASSERT_TRUE(RunUntil([] { return Brisa::BrisaHub::Instance().rewordAds->HasReward(); }, 5));
        // The level's own ores stay parked: nothing the claw could grab meanwhile.
        log.Clear();
    }

    float Cash(const char* currency) { return Qel::QelApi::GetCash(currency); }

    // The open collect dialog, or nullptr.
    static Brisa::PPCollectPanel* Dialog() { return OpenPanel<Brisa::PPCollectPanel>(); }
    void TapInDialog(const char* part) {
        Brisa::PPCollectPanel* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        Tap(dialog->GetEntity().FindDescendant(part));
    }
    // Collects in the open dialog (with its video when it shows one) and
    // waits for the icons to land; the balance moves only with the tenth.
    void Collect(const char* currency, bool video) {
        const float before = Cash(currency);
        TapInDialog("collectBtn");
        if (video) WatchVideo();
        Frames(5);
        EXPECT_FLOAT_EQ(Cash(currency), before) << "booked before the money has flown";
        ASSERT_TRUE(RunUntil([this] { return Dialog() == nullptr; }, 3));
        // Its hide effect and its mask go with it.
        RunFor(0.5);
    }
};

TEST_F(CallSitesTest, TokensPayThroughTheCollectDialog) {
    struct Case {
        int type;
        const char* currency;
        bool video;
        float paid;
    };
    // The first token of each kind is the free one, paid directly; later ones after a video.
    const Case cases[] = {{9, "PayPal", false, 1}, {9, "PayPal", true, 1}, {10, "Amazon", false, 2}, {10, "Amazon", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.video ? " after a video" : " free"));
        const float before = Cash(c.currency);
        ASSERT_TRUE(SpecialOrePayout::Pay(c.type));
        Frame();
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->walletType, c.type == 9 ? Brisa::WalletType::PayPal : Brisa::WalletType::Amazon);
        Collect(c.currency, c.video);
        EXPECT_FLOAT_EQ(Cash(c.currency), before + c.paid);
    }
    EXPECT_FALSE(Data().FreePP);
    EXPECT_FALSE(Data().FreeAM);
    EXPECT_EQ(Qel::QelApi::GetShowAdNumber(), 2);
    EXPECT_EQ(LinesWith("QelPPAds: booked"), 4);
}

TEST_F(CallSitesTest, APropWithTheKitOpenOffersCashAndIsUsedWhateverThePlayerAnswers) {
    GameUICanvas* hud = GameUICanvas::Current();
    ASSERT_NE(hud, nullptr);
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collected" : "declined");
        Data().Prop4(1);
        const int hooks = Data().HoolCount();
        const float before = Cash("PayPal");
        Tap(&hud->prop4->GetEntity());
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Data().HoolCount(), hooks) << "the prop waits for the dialog";
        if (collect) {
            Collect("PayPal", /*video=*/true);
            EXPECT_FLOAT_EQ(Cash("PayPal"), before + 1);
        } else {
            RunFor(1.6);  // the decline button shows after 1.5 s
            TapInDialog("noTanksBtn");
            RunFor(0.5);
            EXPECT_EQ(Dialog(), nullptr);
            EXPECT_FLOAT_EQ(Cash("PayPal"), before);
        }
        EXPECT_EQ(Data().HoolCount(), hooks + 3);
        EXPECT_EQ(Data().Prop4(), 0);
    }
}

TEST_F(CallSitesTest, TheFlyingGiftPaysCashAfterItsVideo) {
    std::shared_ptr<Engine::Entity> gift = Engine::Resources::LoadTemplate(Vantor::PrefabConfig::FlyGiftPrefab_path);
    ASSERT_NE(gift, nullptr);
    Engine::Entity* flying = Engine::Entity::Instantiate(*gift, &GameSession::gameCanvas()->GetEntity());
    Engine::Ref<Engine::Entity> alive(flying);
    Frames(30);  // on its way across the field
    Tap(flying->GetComponent<FlyGift>()->gift);
    WatchVideo();
    ASSERT_NE(Dialog(), nullptr) << "the kit's cash comes after the video";
    EXPECT_FALSE(alive) << "the gift is gone once its video closed";
    Collect("PayPal", /*video=*/false);
    EXPECT_FLOAT_EQ(Cash("PayPal"), 1);
}

TEST_F(CallSitesTest, TheLevelEndsAndTheShopsVideosPayTheirCoinsAndProps) {
    // The level end's video claim: the base money times the pointer's multiple.
    auto* success = dynamic_cast<SuccessPanel*>(Vantor::UIManager::Instance().Create(
        Vantor::PrefabConfig::SuccessPanel_path, {}, Vantor::PanelMaskMode::None, nullptr));
    ASSERT_NE(success, nullptr);
    Frames(3);
    const int money = Data().Money();
    Tap(&success->videoReceiveBtn->GetEntity());
    // The pointer stands still from the tap; the panel goes with the claim.
    const int payout = success->baseMoney * success->pointerRotateMono->GeCurrentMultiple();
    WatchVideo();
    RunFor(0.5);
    EXPECT_EQ(Data().Money(), money + payout);
    EXPECT_EQ(Data().Level(), 4);

    // The shop's video: one more of the prop, after the panel has gone.
    Data().Prop3(0);
    auto* shop = dynamic_cast<BuyPropPanel*>(Vantor::UIManager::Instance().Create(
        Vantor::PrefabConfig::BuyPropPanel_path, 3, Vantor::PanelMaskMode::None, nullptr));
    ASSERT_NE(shop, nullptr);
    Frames(3);
    Tap(&shop->videoGetBtn->GetEntity());
    WatchVideo();
    Frame();
    EXPECT_EQ(Data().Prop3(), 1);
}

TEST_F(CallSitesTest, ARequesterGoneBeforeItsDialogEndsIsDroppedButTheRewardIsBooked) {
    auto* requester = Engine::Entity::Create("Requester")->AddComponent<Requester>();
    Brisa::BrisaHub::Instance().PPAds->SendEvent(requester, "PayPal", "LevelPP");
    Frame();
    ASSERT_NE(Dialog(), nullptr);
    Engine::Entity::Destroy(&requester->GetEntity());
    Frame();
    Collect("PayPal", /*video=*/true);
    EXPECT_FLOAT_EQ(Cash("PayPal"), 1);
    EXPECT_GE(LinesWith("the requester of the last reward is gone"), 1);
}

}  // namespace
