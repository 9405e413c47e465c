// The configuration parse and the rule engine: pop rules by interval, rate
// and cool-down, fixed and random amounts, the tier pick, the refusals and
// their reasons, and the cash-out targets against the ledger.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QelTestSupport.h"
#include "engine/assets/ContentPaths.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelPopManager.h"
#include "kits/qel/QelStore.h"

using nlohmann::json;
using Qel::CanShowResult;
using Qel::QelConfig;
using Qel::QelPopManager;

namespace {

// One pop rule as the server writes it.
json Rule(const std::string& kind, const std::string& event, const std::string& param,
          const std::string& pick = "ad", const std::string& coin = "rand_coin", const std::string& coinNum = "") {
    // Numbers travel as text, so `param` is given as "2" and not as 2. An empty coin_num goes with
    // the default rand_coin, which draws its amount from the cash tier.
    return {{"name", kind}, {"event", event}, {"pick_condition", pick}, {"param", param}, {"coin_rule_name", coin},
            {"coin_num", coinNum}};
}

// A configuration answer with one PayPal currency.
std::string Answer(const std::vector<json>& popRules, const std::string& cashRule = "cost_total",
                   const std::vector<std::string>& tiers = {"0,0.1,0.2", "5,0.01,0.02", "8,0.05,0.08"}) {
    // Each tier becomes an object with its numbers in one string: the balance from which it
    // applies, then the lowest and the highest amount.
    json params = json::array();
    for (const std::string& t : tiers) params.push_back({{"param", t}});
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, and into an array otherwise. The extra braces around the item and its conditions are
    // what make lists of them, so they must stay when this is edited.
    json currency = {{"currency", "PayPal"},
                     {"is_float", "1"},
                     {"item_configs",
                      {{{"item_name", "g0"},
                        {"value", "50"},
                        {"item_conditions",
                         {{{"name", "cp_level"}, {"value", "10"}, {"op", "more"}},
                          {{"name", "active_day"}, {"value", "1"}, {"op", "more"}},
                          {{"name", "show_ad_number"}, {"value", "5"}, {"op", "more"}}}}}}},
                     {"pop_rules", json(popRules)},
                     {"cash_rule", {{"name", cashRule}, {"params", params}}}};
    // The braces around `currency` make a list of one. The key is spelled as the parser expects
    // it, so it must not be corrected here alone.
    return json{{"isSuccess", true}, {"data", {{"mulit_currency", {currency}}}}}.dump();
}

class QelRulesTest : public QelTest::QelFixture {
protected:
    // Goes the whole way from answer text to rule tree and returns null if the parse gave nothing.
    // The parsed configuration ends with this call, so the tree has to hold what it needs by
    // itself.
    std::unique_ptr<QelPopManager> Tree(const std::string& answer) {
        std::optional<QelConfig> config = QelConfig::Parse(answer);
        EXPECT_TRUE(config && config->isSuccess);
        return config ? std::make_unique<QelPopManager>(*config) : nullptr;
    }
    // Writes the ledger entry directly: it sets the balance rather than adding to it, and it
    // leaves the random total alone.
    static void Balance(float value) { Qel::QelStore::SetFloat(Qel::QelAchievementManager::CashKey("PayPal"), value); }
    // The reasons of `n` requests of one event ("" for a pass).
    static std::vector<std::string> Reasons(QelPopManager& tree, const std::string& event, int n) {
        // The requests are made in order on one tree, so the state a rule keeps between calls,
        // such as an interval count, shows in the list.
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(tree.CanShow("PayPal", event).reason);
        return out;
    }
};

TEST_F(QelRulesTest, TheSampleEconomyParsesCleanly) {
    const auto file = Engine::Files::ReadText(std::filesystem::path(CLAWMINER_SOURCE_DIR) / "content/server/economy.json");
    ASSERT_TRUE(file);
    const json economy = json::parse(*file);
    // The file holds the economy only, so its currency list is wrapped in the envelope of a server
    // answer before Parse sees it.
    const std::string answer = json{{"isSuccess", true}, {"data", {{"mulit_currency", economy["mulit_currency"]}}}}.dump();
    ClearLog();
    std::optional<QelConfig> config = QelConfig::Parse(answer);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isSuccess);
    // The currencies keep the order of the file; sorted by name, Amazon would come first.
    EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon", "iPhone12"}));
    for (const std::string& currency : config->GetAllCurrency()) {
        SCOPED_TRACE(currency);
        // A pointer, since an unknown currency has no list: the Bitcoin query below gets null and
        // not an empty list.
        const std::vector<Qel::QelItem>* items = config->GetAllItems(currency);
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), 7u);
        for (size_t i = 0; i < items->size(); ++i) {
            EXPECT_EQ((*items)[i].name, "g" + std::to_string(i));
            EXPECT_EQ((*items)[i].currency, currency);
            EXPECT_EQ((*items)[i].conditions.size(), 3u);
        }
    }
    EXPECT_FLOAT_EQ((*config->GetAllItems("PayPal"))[6].value, 1000);
    EXPECT_EQ(config->GetAllItems("Bitcoin"), nullptr);
    // Building the tree is what turns the rule texts into rules and logs those it cannot use. The
    // log checks below therefore have to come after it.
    QelPopManager tree(*config);
    // Every rule and tier of the sample is usable: nothing was skipped or refused.
    EXPECT_EQ(log->Errors(), std::vector<std::string>{});
    for (const auto& line : log->Lines()) EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(LinesWith("add CurrencyPopManager "),
              (std::vector<std::string>{"qel:add CurrencyPopManager PayPal", "qel:add CurrencyPopManager Amazon",
                                        "qel:add CurrencyPopManager iPhone12"}));
    EXPECT_EQ(LinesWith("qel:get api correct and parse finish"), std::vector<std::string>{"qel:get api correct and parse finish "});
    EXPECT_EQ(LinesWith("ready to parse ").size(), 1u);
    // A cash rule or pop rule that could not be built would be a null pointer here, so this looks
    // at the result itself and not only at the log.
    for (const auto& [currency, manager] : tree.popManagers) {
        EXPECT_TRUE(manager->cashRuleManager) << currency;
        for (const auto& [event, rule] : manager->eventPopManagers) EXPECT_TRUE(rule) << currency << " " << event;
    }
}

// There are two kinds of refusal. An answer that cannot be read gives no configuration; a readable
// one with isSuccess false gives a configuration that says so and holds no currencies.
TEST_F(QelRulesTest, ParseRefusesWhatIsNotAConfiguration) {
    struct Case {
        const char* name;
        std::string text;
        bool parsed;       // a configuration comes back
        // Only the beginning of the line, because the JSON library adds its own details after its
        // error id.
        const char* line;  // the line that says why
    };
    // Apart from the plain refusal, each text breaks one rule of the format. The types are strict:
    // the text "true" is no verdict, and 1.5 is no condition value, although numbers written as
    // text are the normal form.
    const Case cases[] = {
        {"not JSON", "{\"isSuccess\": tru", false, "qel:parse json error [json.exception.parse_error.101]"},
        {"refused", R"({"isSuccess": false, "msg": "device blocked"})", true, "qel:get config but isSuccess is false"},
        {"no verdict", R"({"data": {}})", false, "qel:parse json error \"isSuccess\" is not true or false"},
        {"verdict as text", R"({"isSuccess": "true"})", false, "qel:parse json error \"isSuccess\" is not true or false"},
        {"no data", R"({"isSuccess": true})", false, "qel:parse json error no \"data\""},
        {"no currencies", R"({"isSuccess": true, "data": {}})", false,
         "qel:parse json error \"mulit_currency\" is not a list"},
        {"currency not an object", R"({"isSuccess": true, "data": {"mulit_currency": [3]}})", false,
         "qel:parse json error a currency is not an object"},
        {"item value not a number",
         R"({"isSuccess": true, "data": {"mulit_currency": [{"currency": "PayPal", "item_configs": [{"item_name": "g0", "value": "lots"}]}]}})",
         false, "qel:parse json error an item value \"lots\" is not a number"},
        {"condition value not whole",
         R"({"isSuccess": true, "data": {"mulit_currency": [{"currency": "PayPal", "item_configs": [{"item_name": "g0", "value": "5", "item_conditions": [{"name": "cp_level", "value": "1.5"}]}]}]}})",
         false, "qel:parse json error a condition value \"1.5\" is not a whole number"},
        {"rules not a list", R"({"isSuccess": true, "data": {"mulit_currency": [{"currency": "PayPal", "pop_rules": {}}]}})",
         false, "qel:parse json error \"pop_rules\" is not a list"},
        {"leaf an object", R"({"isSuccess": true, "data": {"mulit_currency": [{"currency": {"a": 1}}]}})", false,
         "qel:parse json error \"currency\" is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        std::optional<QelConfig> config = QelConfig::Parse(c.text);
        EXPECT_EQ(config.has_value(), c.parsed);
        if (config) {
            EXPECT_FALSE(config->isSuccess);
            EXPECT_TRUE(config->currencyMap.empty());
        }
        // Exactly two lines, the echo of the input and the reason. It is an ASSERT because both
        // lines are indexed right after it.
        ASSERT_EQ(log->Lines().size(), 2u);
        EXPECT_EQ(log->Lines()[0].text, "qel:ready to parse " + c.text);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the line begins with the expected text.
        EXPECT_EQ(log->Lines()[1].text.rfind(c.line, 0), 0u) << log->Lines()[1].text;
    }
}

TEST_F(QelRulesTest, RecordsTakeTheConfigurationsTextsAndDefaults) {
    // The fourth rule has a pick condition the kit does not know and the fifth has none at all;
    // both end up as `ad`. The fifth also lacks param and coin_num.
    std::vector<json> rules = {Rule("event_with_rate", "A", "100", "direct"), Rule("event_with_rate", "B", "100", "double"),
                  Rule("event_with_rate", "C", "100", "nopop"), Rule("event_with_rate", "D", "100", "sideways"),
                  {{"name", "event_with_rate"}, {"event", "E"}}};
    std::optional<QelConfig> config = QelConfig::Parse(Answer(rules));
    ASSERT_TRUE(config);
    const Qel::CurrencyConfig& paypal = config->currencyMap.at("PayPal");
    EXPECT_TRUE(paypal.isFloat);
    ASSERT_EQ(paypal.popRules.size(), 5u);
    using P = Qel::PickCondition;
    const P picks[] = {P::direct, P::doubleRule, P::nopop, P::ad, P::ad};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(paypal.popRules[i].pickCondition, picks[i]) << i;
    EXPECT_EQ(paypal.popRules[4].param, "");  // absent members read as empty
    EXPECT_EQ(paypal.popRules[4].coinNum, "");
    EXPECT_EQ(paypal.cashRule.name, "cost_total");
    // The tiers are still raw text at this stage. Their numbers are read when the rule tree is
    // built, so Parse accepts a tier that will be skipped later.
    EXPECT_EQ(paypal.cashRule.rules, (std::vector<std::string>{"0,0.1,0.2", "5,0.01,0.02", "8,0.05,0.08"}));
    const Qel::QelItemCondition& level = paypal.items[0].conditions[0];
    EXPECT_EQ(level.name, "cp_level");
    // The configuration says "10" as text; the record holds it as a number that can be compared.
    EXPECT_EQ(level.value, 10);
    EXPECT_EQ(level.op, "more");
    EXPECT_EQ(level.textId, "");
}

TEST_F(QelRulesTest, IntervalPassesOnceThenBlocksItsCount) {
    // With param 2 a pass is followed by two refusals. The reason gives the count still left, so
    // it runs 2, 1, and then the next request passes and the count starts over.
    auto tree = Tree(Answer({Rule("event_with_interval", "LevelPP", "2")}));
    EXPECT_EQ(Reasons(*tree, "LevelPP", 5),
              (std::vector<std::string>{"", "block by interval 2", "block by interval 1", "", "block by interval 2"}));
}

TEST_F(QelRulesTest, FixedCoinOverTheTierIsBlockedByValueAndTheIntervalStaysAtZero) {
    // Tier (0, 0.1, 0.5): a fixed 1.0 is not below randMax 0.5.
    auto tree = Tree(Answer({Rule("event_with_interval", "LevelPP", "2", "ad", "fixed_coin", "1.0")}, "cost_total",
                            {"0,0.1,0.5", "10,0.5,2"}));
    // Had the first request started the interval, the second would read "block by interval 2". A
    // request refused for its value therefore uses up nothing.
    EXPECT_EQ(Reasons(*tree, "LevelPP", 3),
              (std::vector<std::string>{"block by value -1", "block by value -1", "block by value -1"}));
    // Once the balance reaches the tier where 1.0 fits, the event pays at once.
    Balance(10);
    // With a balance of 10 the second tier applies, and 1.0 is below its highest amount of 2.
    const CanShowResult paid = tree->CanShow("PayPal", "LevelPP");
    EXPECT_TRUE(paid.canShow);
    EXPECT_FLOAT_EQ(paid.value, 1.0f);
    EXPECT_EQ(paid.coinRuleType, Qel::CoinRuleType::Fixed);
    // The pass above was the first one, so the interval starts only now.
    EXPECT_EQ(tree->CanShow("PayPal", "LevelPP").reason, "block by interval 2");
}

TEST_F(QelRulesTest, TheTierIsTheLastOneTheBalanceHasReached) {
    // A rate of 100 lets each request through to the cash rule, so only the balance decides what
    // comes out.
    auto tree = Tree(Answer({Rule("event_with_rate", "ItemPP", "100")}));
    struct Case {
        float balance;
        const char* line;
        float min, max;
    };
    // A balance equal to a threshold already belongs to that tier: 4.99 still draws from 0.1 to
    // 0.2, 5 draws from 0.01 to 0.02. Below the first threshold the first tier serves, so -1 is
    // paid like 0, and above the last one the last tier goes on without end.
    const Case cases[] = {
        {-1, "qel:pick CostTotalCashRule params amount:0[0.1,0.2]", 0.1f, 0.2f},
        {0, "qel:pick CostTotalCashRule params amount:0[0.1,0.2]", 0.1f, 0.2f},
        {4.99f, "qel:pick CostTotalCashRule params amount:0[0.1,0.2]", 0.1f, 0.2f},
        {5, "qel:pick CostTotalCashRule params amount:5[0.01,0.02]", 0.01f, 0.02f},
        {6.3f, "qel:pick CostTotalCashRule params amount:5[0.01,0.02]", 0.01f, 0.02f},
        {8, "qel:pick CostTotalCashRule params amount:8[0.05,0.08]", 0.05f, 0.08f},
        {1e30f, "qel:pick CostTotalCashRule params amount:8[0.05,0.08]", 0.05f, 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        Balance(c.balance);
        // The amount is drawn anew each time, so the bounds are tried on 20 draws for each
        // balance.
        for (int i = 0; i < 20; ++i) {
            // Cleared for each draw, so that the single pick line expected below belongs to this
            // request.
            ClearLog();
            const CanShowResult r = tree->CanShow("PayPal", "ItemPP");
            ASSERT_TRUE(r.canShow);
            EXPECT_GE(r.value, c.min);
            EXPECT_LE(r.value, c.max);
            EXPECT_EQ(r.coinRuleType, Qel::CoinRuleType::Rand);
            EXPECT_EQ(r.currency, "PayPal");
            EXPECT_TRUE(r.isFloat);
            EXPECT_EQ(LinesWith("pick "), std::vector<std::string>{c.line});
        }
    }
}

TEST_F(QelRulesTest, TheRandomTotalRuleJudgesByTheRandomTotalAndTheDoubleRuleHalves) {
    auto tree = Tree(Answer({Rule("event_with_rate", "Box", "100", "double", "fixed_coin", "1.0"),
                             Rule("event_with_rate", "Spin", "100", "double")},
                            "rand_cost_total", {"0,2,4", "5,10,20"}));
    // If the balance did count, 100 would choose the second tier. The random total is still 0, so
    // the first one applies.
    Balance(100);  // the balance does not count for this rule
    const CanShowResult fixed = tree->CanShow("PayPal", "Box");
    ASSERT_TRUE(fixed.canShow);
    EXPECT_FLOAT_EQ(fixed.value, 0.5f);  // a fixed amount passes under this rule, halved
    EXPECT_EQ(fixed.pickCondition, Qel::PickCondition::doubleRule);
    // The tier draws between 2 and 4 and the double rule halves the result, so the amounts lie
    // between 1 and 2.
    for (int i = 0; i < 50; ++i) {
        const CanShowResult r = tree->CanShow("PayPal", "Spin");
        ASSERT_TRUE(r.canShow);
        EXPECT_GE(r.value, 1.0f);
        EXPECT_LE(r.value, 2.0f);
    }
    Qel::QelStore::SetFloat(Qel::QelAchievementManager::RandCashKey("PayPal"), 5);
    ClearLog();
    // The random total of 5 reaches the second tier: 10 to 20, halved to 5 to 10. The log line
    // shows the tier's own range, before the halving.
    const CanShowResult high = tree->CanShow("PayPal", "Spin");
    EXPECT_GE(high.value, 5.0f);
    EXPECT_LE(high.value, 10.0f);
    EXPECT_EQ(LinesWith("pick "), std::vector<std::string>{"qel:pick RandCostTotalCashRule params amount:5[10,20]"});
}

TEST_F(QelRulesTest, RatePassesItsShareOfSeededDraws) {
    auto tree = Tree(Answer({Rule("event_with_rate", "LevelPP", "30")}));
    // A fixed seed makes the draws, and with them the share, the same in each run.
    Engine::Random::Seed(42);
    int passed = 0;
    const int n = 20000;
    std::string refusal;
    for (int i = 0; i < n; ++i) {
        const CanShowResult r = tree->CanShow("PayPal", "LevelPP");
        passed += r.canShow;
        if (!r.canShow) refusal = r.reason;
    }
    // The share of 20000 draws at 30 percent has a standard deviation of about 0.0032, so a margin
    // of 0.015 is more than four times that. Far fewer draws would need a wider margin.
    EXPECT_NEAR(static_cast<double>(passed) / n, 0.30, 0.015);
    EXPECT_EQ(refusal.rfind("block by rate ", 0), 0u);
    // The drawn number stands in the middle of the reason and varies, so only its beginning and
    // the rate at its end are compared.
    EXPECT_EQ(refusal.substr(refusal.size() - 3), " 30");
    // The two ends have to be exact and not just near: at rate 0 none of 500 requests passes, at
    // rate 100 all 500 do.
    for (const auto& [rate, share] : {std::pair{0, 0.0}, std::pair{100, 1.0}}) {
        auto all = Tree(Answer({Rule("event_with_rate", "X", std::to_string(rate))}));
        int p = 0;
        for (int i = 0; i < 500; ++i) p += all->CanShow("PayPal", "X").canShow;
        EXPECT_EQ(p, static_cast<int>(500 * share)) << rate;
    }
}

TEST_F(QelRulesTest, CoolDownLetsOneThroughPerIntervalOfTheDeviceClock) {
    auto tree = Tree(Answer({Rule("event_with_cooldown", "FlyPP", "60")}));
    EXPECT_TRUE(tree->CanShow("PayPal", "FlyPP").canShow);
    // Taken right after the pass, because the refusal below names this second as the time of the
    // last payment.
    const int64_t paidAt = Engine::DeviceClock::NowSeconds();
    // Exactly 60 seconds is still too early; the event pays again only when more than the interval
    // has gone by. The reason lists the last payment, the interval and the present time.
    Engine::DeviceClock::Skip(60);
    EXPECT_EQ(tree->CanShow("PayPal", "FlyPP").reason,
              "block by time " + std::to_string(paidAt) + " 60 " + std::to_string(paidAt + 60));
    Engine::DeviceClock::Skip(1);
    // 61 seconds after the payment it passes, although a request was refused one second earlier: a
    // refusal does not restart the cool-down.
    EXPECT_TRUE(tree->CanShow("PayPal", "FlyPP").canShow);
}

TEST_F(QelRulesTest, RulesTheKitCannotUseAreRefusedOrSkippedWithALine) {
    // Later appears twice, first with a kind the kit knows and then with one it does not, to show
    // which of the two counts.
    std::vector<json> rules = {Rule("event_with_magic", "Magic", "1"),
                  Rule("event_with_rate", "BadParam", "often"),
                  Rule("event_with_rate", "BadCoin", "100", "ad", "fixed_coin", "one"),
                  Rule("event_with_rate", "Later", "100"),
                  Rule("event_with_tide", "Later", "1")};
    ClearLog();
    // Only the first tier can be used. That is enough for the cash rule to exist, so the refusals
    // further down come from the pop rules.
    auto tree = Tree(Answer(rules, "cost_total", {"0,0.1,0.2", "5;0.01;0.02", "8,0.05", "9,x,1"}));
    // Seven warnings and the three lines of a normal run: the echo of the answer, the end of the
    // parse and the added currency.
    EXPECT_EQ(log->Lines().size(), 10u);
    // After the reason comes what it is about: the event of a pop rule, or the whole text of a
    // tier. The tier written with semicolons has no comma to split at and so counts as one number.
    const std::vector<std::string> expected{
        "qel:no pop rule for Magic: unknown kind \"event_with_magic\"",
        "qel:parse the pop rule with exception:param \"often\" is not a whole number BadParam",
        "qel:parse the pop rule with exception:coin_num \"one\" is not a number BadCoin",
        "qel:no pop rule for Later: unknown kind \"event_with_tide\"",
        "qel:parse the cash rule with exception:a tier needs three numbers, not 1 5;0.01;0.02",
        "qel:parse the cash rule with exception:a tier needs three numbers, not 2 8,0.05",
        "qel:parse the cash rule with exception:\"x\" is not a number 9,x,1",
    };
    std::vector<std::string> warnings;
    for (const auto& l : log->Lines()) {
        if (l.level == Engine::LogLevel::Warning) warnings.push_back(l.text);
    }
    // The cash rule is built first, then the pop rules in order.
    std::vector<std::string> sorted = warnings, want = expected;
    // Both lists are sorted, so the check is on which warnings came and how often, not on their
    // order.
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    // An unknown kind still leaves its event known, with no rule behind it. A rule whose numbers
    // cannot be read leaves no trace, so its event gets the same reason as one that was never
    // configured.
    EXPECT_EQ(tree->CanShow("PayPal", "Magic").reason, "no pop rule for Magic");
    EXPECT_EQ(tree->CanShow("PayPal", "Later").reason, "no pop rule for Later");  // the later rule replaced the earlier
    EXPECT_EQ(tree->CanShow("PayPal", "BadParam").reason, "not found this event pop manager");
    EXPECT_EQ(tree->CanShow("PayPal", "BadCoin").reason, "not found this event pop manager");
    EXPECT_EQ(tree->CanShow("PayPal", "Nothing").reason, "not found this event pop manager");
    EXPECT_EQ(tree->CanShow("Bitcoin", "Later").reason, "not find this currency Bitcoin");

    // Two ways to end up without a cash rule: an unknown kind whose tier is good, and a known kind
    // with no tier left, since "0,1" has two numbers and "oops" has none.
    for (const auto& [kind, tiers, line] :
         {std::tuple{std::string("cost_everything"), std::vector<std::string>{"0,1,2"},
                     std::string("qel:no cash rule for PayPal: unknown kind \"cost_everything\"")},
          std::tuple{std::string("cost_total"), std::vector<std::string>{"0,1", "oops"},
                     std::string("qel:no cash rule for PayPal: no usable tier")}}) {
        SCOPED_TRACE(kind);
        ClearLog();
        auto refused = Tree(Answer({Rule("event_with_rate", "ItemPP", "100")}, kind, tiers));
        EXPECT_EQ(LinesWith("no cash rule"), std::vector<std::string>{line});
        // The pop rule itself would let each request through, but with no cash rule there is no
        // amount to pay.
        EXPECT_EQ(refused->CanShow("PayPal", "ItemPP").reason, "no cash rule for PayPal");
    }
}

// A tier whose range of amounts no float can span drew infinite rewards
// (randMin + (randMax - randMin) * r overflows); it is skipped like a tier
// that does not parse, and the next tier serves the balance instead.
TEST_F(QelRulesTest, ATierWiderThanAFloatIsSkippedWithALine) {
    // The largest finite float written out in full. Each bound of the first tier fits a float by
    // itself; only the distance between them, twice this number, does not.
    const std::string max = "340282346638528859811704183484516925440";
    ClearLog();
    auto tree = Tree(Answer({Rule("event_with_rate", "ItemPP", "100")}, "cost_total",
                            {"0,-" + max + "," + max, "5,0.01,0.02"}));
    EXPECT_EQ(LinesWith("parse the cash rule"),
              std::vector<std::string>{"qel:parse the cash rule with exception:the amounts from -" + max + " to " +
                                       max + " span more than a float holds 0,-" + max + "," + max});
    for (int i = 0; i < 20; ++i) {
        // The balance is 0 and the remaining tier starts at 5. It still serves, because the first
        // usable tier also covers the balances below its threshold.
        const CanShowResult r = tree->CanShow("PayPal", "ItemPP");
        ASSERT_TRUE(r.canShow) << r.reason;
        EXPECT_GE(r.value, 0.01f);
        EXPECT_LE(r.value, 0.02f);
    }
}

TEST_F(QelRulesTest, TargetsAreJudgedByTheLedger) {
    std::optional<QelConfig> config = QelConfig::Parse(Answer({}));
    ASSERT_TRUE(config);
    // A reference into `config`, which therefore has to stay alive and unchanged to the end of the
    // test.
    const Qel::QelItem& g0 = config->currencyMap.at("PayPal").items[0];
    using M = Qel::QelAchievementManager;
    struct Case {
        float balance;
        int level, days, ads;
        // CanBuy needs the balance and all three conditions; CanBuyNew looks at the balance alone,
        // as the cases that miss just one condition show.
        bool canBuy, canBuyNew;
    };
    // The first case lacks a cent of the price of 50. The second meets each limit exactly and
    // passes, so a limit includes its own value. The next three are one short in level, days and
    // ads in turn.
    const Case cases[] = {
        {49.99f, 10, 1, 5, false, false}, {50, 10, 1, 5, true, true},  {50, 9, 1, 5, false, true},
        {50, 10, 0, 5, false, true},      {50, 10, 1, 4, false, true}, {80, 300, 20, 400, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.level));
        // The ledger is rewritten for each case while g0 stays the same object, so the answers
        // must be worked out from the ledger at each call.
        Balance(c.balance);
        M::SetLevel(c.level);
        Qel::QelStore::SetInt(M::ACTIVE_DAY, c.days);
        Qel::QelStore::SetInt(M::SHOW_AD_NUMBER, c.ads);
        EXPECT_EQ(g0.CanBuy(), c.canBuy);
        EXPECT_EQ(g0.CanBuyNew(), c.canBuyNew);
        EXPECT_EQ(g0.conditions[0].GetNowValue(), c.level);
        EXPECT_EQ(g0.conditions[1].GetNowValue(), c.days);
        EXPECT_EQ(g0.conditions[2].GetNowValue(), c.ads);
        // The operator "more" means at least: level 10 reaches a condition of 10, and 9 does not.
        EXPECT_EQ(g0.conditions[0].IsReach(), c.level >= 10);
    }
    // A condition made by hand, with no configuration behind it, can be asked as well; in this
    // test, which opens no kit, open_times reads as 0.
    EXPECT_EQ((Qel::QelItemCondition{"open_times", 1, "", "more"}).GetNowValue(), 0);
}

}  // namespace
