// The cash-reward facade on the opened kit, with a small economy of the
// test's own on the real reward server: the collect dialog of each
// currency, the answers that open no collect dialog, the nopop path booked by its requester's animation, the reads of
// the kit's configuration and ledger, the debug add, a requester destroyed
// before its callback, and PPAdsCtrl's requests that lead nowhere.

#include <string>
#include <vector>

#include "RewardGameSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/storage/Prefs.h"
#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPDLREvent.h"
#include "reward/QelPPAds.h"
#include "reward/panels/PPCollectPanel.h"
#include "ui/manager/UIManager.h"

namespace {

using Brisa::MoneyCountType;
using Qel::PickCondition;

// The arguments are pasted into the JSON unescaped, so a quote or backslash in one would break the
// document. The rate is what lets an event through: NeverPP carries "0" and is refused with "block
// by rate", while the others carry "100" and pass.
std::string Rule(const char* event, const char* pick, const char* rate) {
    return std::string(R"({"name": "event_with_rate", "event": ")") + event + R"(", "pick_condition": ")" + pick +
           R"(", "param": ")" + rate + R"(", "coin_rule_name": "rand_coin", "coin_num": ""})";
}

// Values travel as quoted strings, and each item carries the same cp_level condition, so the items
// of one currency differ only by name and value.
std::string Item(const char* name, const char* value) {
    return std::string(R"({"item_name": ")") + name + R"(", "value": ")" + value +
           R"(", "item_conditions": [{"name": "cp_level", "value": "10", "op": "more"}]})";
}

// Every reward is a fixed-width draw, so amounts are exact: PayPal 1, Amazon 2, pieces 1.
std::string Economy() {
    // The commas between items and rules are joined in by hand, with none after the last one. The
    // tests lean on this layout: the order of the currencies is the order GetAllCurrency must
    // return, PayPal's five items make index 4 the last valid one, and the cash_rule ranges fix
    // the booked amounts.
    return R"({"mulit_currency": [
  {"currency": "PayPal", "is_float": "1",
   "item_configs": [)" +
           Item("g0", "50") + "," + Item("g1", "100") + "," + Item("g2", "200") + "," + Item("g3", "300") + "," +
           Item("g4", "500") + R"(],
   "pop_rules": [)" +
           Rule("FreePP", "direct", "100") + "," + Rule("LevelPP", "ad", "100") + "," + Rule("ItemPP", "ad", "100") +
           "," + Rule("DoublePP", "double", "100") + "," + Rule("NopopPP", "nopop", "100") + "," +
           Rule("NeverPP", "ad", "0") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,1,1"}]}},
  {"currency": "Amazon", "is_float": "1",
   "item_configs": [)" +
           Item("g0", "10") + R"(],
   "pop_rules": [)" +
           Rule("FreeAM", "direct", "100") + "," + Rule("LevelAM", "ad", "100") + R"(],
   "cash_rule": {"name": "cost_total", "params": [{"param": "0,2,2"}]}},
  {"currency": "iPhone12", "is_float": "0",
   "item_configs": [)" +
           Item("g0", "20") + R"(],
   "pop_rules": [)" +
           Rule("PhoneAd", "ad", "100") + "," + Rule("PhoneNopop", "nopop", "100") + R"(],
   "cash_rule": {"name": "rand_cost_total", "params": [{"param": "0,1,1"}]}}
]})";
}

// A requester as the reward panels are: a component, so it can be destroyed
// while its request is out.
class Requester : public Engine::Component, public Brisa::IQelPPAdsPlayer {
public:
    // Each answer is recorded as text, so a test can compare which callbacks came, in what order
    // and with which arguments, and an empty list proves that none came.
    void OnCollectAdFinish(bool bSuc) override { calls.push_back(bSuc ? "finish True" : "finish False"); }
    void OnNoThanks() override { calls.push_back("no thanks"); }
    void ShowNopop(const std::string& currency, float value, const std::function<void()>& done) override {
        // std::to_string writes six decimals, so a reward of 1 in iPhone12 is recorded as "nopop
        // iPhone12 1.000000".
        calls.push_back("nopop " + currency + " " + std::to_string(value));
        // The callback is kept instead of called, which leaves the test to decide when the
        // animation ends. Calling it here would book the reward before the test could see the
        // balance still at 0.
        animEnd = done;
    }
    std::vector<std::string> calls;
    std::function<void()> animEnd;
};

class QelPPAdsTest : public RewardTest::RewardGameFixture {
protected:
    // The server has to be up with this economy before the game starts from loading, because the
    // kit is expected open right after that. A fatal failure here makes GoogleTest skip the test
    // body, so no test runs on a closed kit.
    void SetUp() override {
        StartServer(Economy());
        ASSERT_TRUE(StartFromLoading(10));
        ASSERT_EQ(KitStatus(), QelStatus::QEL_OPEN);
        Vantor::GI::EventCtrl()->AddEvent(typeid(Brisa::PPDLREvent::RefreshCashProgress),
                                          Vantor::EventHandler::For<Brisa::PPDLREvent::RefreshCashProgress>(
                                              [this](auto& e) { refreshed.push_back(e.currency); }));
        requester = Engine::Entity::Create("Requester")->AddComponent<Requester>();
        // Drops the lines written during startup, since the tests count exact numbers of matching
        // lines.
        log.Clear();
    }
    Brisa::IQelPPAds& Facade() { return *Brisa::BrisaHub::Instance().PPAds; }
    size_t OpenPanels() { return Vantor::UIManager::Instance().GetAllPanelList().size(); }

    std::vector<std::string> refreshed;
    // Not an owning pointer: it belongs to the entity it was added to and must not be dereferenced
    // once a test has destroyed that entity.
    Requester* requester = nullptr;
};

// canShow reports the kit's decision, not whether anything appeared. The first two cases are
// accepted yet open no panel; the other three are refused for a rate of 0, an unknown currency and
// an unknown event.
TEST_F(QelPPAdsTest, AnswersWithoutACollectDialogGrantNothingAndSayWhy) {
    struct Case {
        const char* currency;
        const char* event;
        bool canShow;
        std::string line;
    };
    const Case cases[] = {
        // A video or direct reward of a currency that has no collect dialog.
        {"iPhone12", "PhoneAd", true, "show ppAd _eventName:PhoneAd pickCondition:ad"},
        {"PayPal", "DoublePP", true, "pick condition doubleRule"},
        {"PayPal", "NeverPP", false, "show pp faild _eventName:NeverPP reason:block by rate "},
        {"Gold", "FreePP", false, "show pp faild _eventName:FreePP reason:not find this currency Gold"},
        {"PayPal", "NoSuchEvent", false,
         "show pp faild _eventName:NoSuchEvent reason:not found this event pop manager"},
    };
    // Taken as a baseline, so panels the game already has open do not disturb the comparison.
    const size_t panels = OpenPanels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        log.Clear();
        const Brisa::CanShowResult result = Facade().SendEvent(requester, c.currency, c.event);
        EXPECT_EQ(result.canShow, c.canShow);
        EXPECT_EQ(LinesWith(c.line), 1) << c.line;
        EXPECT_EQ(OpenPanels(), panels);
        EXPECT_TRUE(requester->calls.empty());
        // The requester is remembered even when the request is refused, as with the unknown
        // currency Gold.
        EXPECT_EQ(Facade().CurPlayer(), requester);
    }
    EXPECT_FLOAT_EQ(Facade().GetCash("PayPal"), 0);
    EXPECT_FLOAT_EQ(Facade().GetCash("iPhone12"), 0);
    EXPECT_TRUE(refreshed.empty());
}

// The request only hands the amount to ShowNopop; the balance moves when the requester runs the
// callback it was given. Here it goes from 0 to 1 on animEnd, with one refresh event for iPhone12.
TEST_F(QelPPAdsTest, NopopIsBookedWhenItsRequestersAnimationEnds) {
    const Brisa::CanShowResult result = Facade().SendEvent(requester, "iPhone12", "PhoneNopop");
    ASSERT_TRUE(result.canShow);
    EXPECT_EQ(result.pickCondition, PickCondition::nopop);
    ASSERT_EQ(requester->calls, (std::vector<std::string>{"nopop iPhone12 1.000000"}));
    EXPECT_FLOAT_EQ(Facade().GetCash("iPhone12"), 0) << "not before the animation ends";
    requester->animEnd();
    EXPECT_FLOAT_EQ(Facade().GetCash("iPhone12"), 1);
    EXPECT_EQ(refreshed, (std::vector<std::string>{"iPhone12"}));
    // Saved at once: the store on disk has it.
    Engine::Prefs::CloseShared();
    EXPECT_FLOAT_EQ(Engine::Prefs::Shared().GetFloat("QEL_cash_amount_iPhone12"), 1);

    // Without a requester nobody animates it, so nothing is booked.
    EXPECT_TRUE(Facade().SendEvent(nullptr, "PayPal", "NopopPP").canShow);
    EXPECT_FLOAT_EQ(Facade().GetCash("PayPal"), 0);
    // Still the single iPhone12 entry from above: the request without a requester announced
    // nothing either.
    EXPECT_EQ(refreshed.size(), 1u);
}

TEST_F(QelPPAdsTest, ReadsFollowTheKitsConfigurationAndLedger) {
    // GetAllCurrency is called on the concrete class. The static_cast is unchecked, so it holds
    // only while the hub's facade really is a QelPPAds.
    EXPECT_EQ(static_cast<Brisa::QelPPAds&>(Facade()).GetAllCurrency(),
              (std::vector<std::string>{"PayPal", "Amazon", "iPhone12"}));
    // With nothing booked yet, the target is the first item of the currency: g0, worth 50 for
    // PayPal.
    EXPECT_FLOAT_EQ(Facade().GetTargetValue("PayPal"), 50);
    EXPECT_EQ(Facade().GetTargetItem("Amazon").name, "g0");
    EXPECT_EQ(Facade().GetAllItems("PayPal").size(), 5u);
    // Asserted first because the next line dereferences the result, and a lookup that finds no
    // item gives an empty one, as g6 does below.
    ASSERT_TRUE(Facade().GetQelItemByName("PayPal", MoneyCountType::g2));
    EXPECT_FLOAT_EQ(Facade().GetQelItemByName("PayPal", MoneyCountType::g2)->value, 200);
    EXPECT_FALSE(Facade().GetQelItemByName("PayPal", MoneyCountType::g6)) << "five items: no g6";
    ASSERT_TRUE(Facade().GetQelItemByIndex("PayPal", 4));
    EXPECT_FALSE(Facade().GetQelItemByIndex("PayPal", 5));
    EXPECT_TRUE(Facade().CheckEmail("player@example.com"));
    EXPECT_FALSE(Facade().CheckEmail("player.example.com"));

    // An unknown currency: a warning, 0 and an empty item.
    log.Clear();
    EXPECT_FLOAT_EQ(Facade().GetTargetValue("Gold"), 0);
    EXPECT_EQ(Facade().GetTargetItem("Gold").name, "");
    // Two lines because both reads above warn, one each.
    EXPECT_EQ(LinesWith("你传的货币类型有误 _currency:Gold"), 2);

    // The received flag of a target.
    const Brisa::QelItem g0 = Facade().GetTargetItem("PayPal");
    log.Clear();
    // The flag's key is "IsRecive" followed by the currency and the item name, so PayPal's g0
    // gives IsRecivePayPalg0. Each call logs the key with its answer, hence one False line before
    // the flag is set and one True line after.
    EXPECT_FALSE(Facade().IsRecive(g0));
    Engine::Prefs::Shared().SetInt("IsRecivePayPalg0", 1);
    EXPECT_TRUE(Facade().IsRecive(g0));
    EXPECT_EQ(LinesWith("key:IsRecivePayPalg0,False"), 1);
    EXPECT_EQ(LinesWith("key:IsRecivePayPalg0,True"), 1);

    // The debug add lands in the kit's balance, is saved and announced.
    Facade().AddTestMoney("Amazon", 5000);
    EXPECT_FLOAT_EQ(Facade().GetCash("Amazon"), 5000);
    EXPECT_EQ(refreshed, (std::vector<std::string>{"Amazon"}));
    Engine::Prefs::CloseShared();
    EXPECT_FLOAT_EQ(Engine::Prefs::Shared().GetFloat("QEL_cash_amount_Amazon"), 5000);
}

// NeverPP suits this test because a refused request still records its requester but leaves no
// dialog open that would have to be closed.
TEST_F(QelPPAdsTest, ARequesterDestroyedSinceItsRequestIsDroppedWithALine) {
    Facade().SendEvent(requester, "PayPal", "NeverPP");
    ASSERT_EQ(Facade().CurPlayer(), requester);
    Engine::Entity::Destroy(&requester->GetEntity());
    Frame();
    // Cleared after the destruction, so the line counted below can only come from the CurPlayer
    // call itself, which notices that the requester is gone and returns null.
    log.Clear();
    EXPECT_EQ(Facade().CurPlayer(), nullptr);
    EXPECT_EQ(LinesWith("the requester of the last reward is gone"), 1);
    // A later request replaces it.
    Facade().SendEvent(&Brisa::PPAdsCtrl::Instance(), "PayPal", "NeverPP");
    EXPECT_EQ(Facade().CurPlayer(), &Brisa::PPAdsCtrl::Instance());
    Brisa::PPAdsCtrl::Instance().ClearAllPPEvent();
}

// Covers three different answers: refused by rate, accepted as double and accepted as nopop. The
// controller turns each into a single NoThanks, and the nopop reward is not booked, so the balance
// stays 0.
TEST_F(QelPPAdsTest, AControllerRequestTheKitAnswersWithoutADialogGoesOnAsNoThanks) {
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    for (const char* event : {"NeverPP", "DoublePP", "NopopPP"}) {
        SCOPED_TRACE(event);
        int noThanks = 0, finished = 0;
        // The handlers are added inside the callback, and the counts are checked right after the
        // call without stepping a frame. So the callback must run before the answer is raised, and
        // the answer must come within ShowPPAds.
        ads.ShowPPAds(event, "PayPal", [&] {
            ads.NoThanks.Add([&] { ++noThanks; });
            ads.CollectAdFinish.Add([&](bool) { ++finished; });
        });
        EXPECT_EQ(noThanks, 1);
        EXPECT_EQ(finished, 0);
    }
    ads.ClearAllPPEvent();
    EXPECT_FLOAT_EQ(Facade().GetCash("PayPal"), 0);
}

TEST_F(QelPPAdsTest, AVideoOrDirectRewardOpensItsCurrencysCollectDialogWithTheKitsAnswer) {
    struct Case {
        const char* currency;
        const char* event;
        PickCondition pick;
        const char* dialog;
    };
    const Case cases[] = {
        {"PayPal", "FreePP", PickCondition::direct, "PPCollectPanel"},
        {"PayPal", "LevelPP", PickCondition::ad, "PPCollectPanel"},
        {"Amazon", "FreeAM", PickCondition::direct, "PPCollectAmazon"},
        {"Amazon", "LevelAM", PickCondition::ad, "PPCollectAmazon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const Brisa::CanShowResult result = Facade().SendEvent(requester, c.currency, c.event);
        ASSERT_TRUE(result.canShow);
        EXPECT_EQ(result.pickCondition, c.pick);
        std::vector<Vantor::IUIPanelBehaviour*>& panels = Vantor::UIManager::Instance().GetAllPanelList();
        ASSERT_FALSE(panels.empty());
        Vantor::IUIPanelBehaviour* top = panels.back();
        // Both dialogs carry the same PPCollectPanel component, so only the name of the panel
        // object tells PayPal's from Amazon's.
        EXPECT_EQ(top->PanelObject().Name(), c.dialog);
        auto* dialog = top->PanelObject().GetComponent<Brisa::PPCollectPanel>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->result.currency, c.currency);
        EXPECT_FLOAT_EQ(dialog->result.value, result.value);
        EXPECT_TRUE(dialog->closeCallback) << "the facade gave it its booking";
        // Closes the dialog without a tap on collect or decline. The half second lets it go before
        // the next case looks at the last panel in the list.
        top->Close();
        RunFor(0.5);
    }
    // Closing a dialog this way counts as no answer: the requester hears nothing and, although
    // each dialog held its booking callback, neither balance moves.
    EXPECT_TRUE(requester->calls.empty()) << "nothing answered before the player did";
    EXPECT_FLOAT_EQ(Facade().GetCash("PayPal"), 0);
    EXPECT_FLOAT_EQ(Facade().GetCash("Amazon"), 0);
}

}  // namespace
