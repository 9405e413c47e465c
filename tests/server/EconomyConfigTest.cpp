// The economy file: the sample economy keeps the rules the game's screens
// rely on, and a broken file is refused with the place of the fault.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "server/EconomyConfig.h"

using RewardServer::EconomyConfig;
using Json = nlohmann::json;

namespace {

// Reads the raw JSON without EconomyConfig, so tests can look at leaves as they are written and
// damage them. A missing file makes Json::parse throw on the empty stream.
Json SampleFile() {
    std::ifstream in(EconomyConfig::SamplePath());
    return Json::parse(in);
}

// event name -> (currency, rule)
std::map<std::string, std::pair<std::string, Json>> RulesByEvent(const Json& file) {
    std::map<std::string, std::pair<std::string, Json>> out;
    for (const Json& c : file["mulit_currency"]) {
        // Keyed by event alone: if two rules named the same event, the later one in the file would
        // replace the earlier.
        for (const Json& r : c["pop_rules"]) out[r["event"]] = {c["currency"], r};
    }
    return out;
}

TEST(EconomyConfigTest, TheSampleEconomyServesEveryRewardEventOfTheGame) {
    const EconomyConfig config = EconomyConfig::Load(EconomyConfig::SamplePath());
    for (const char* currency : {"PayPal", "Amazon", "iPhone12"}) {
        const auto* c = config.FindCurrency(currency);
        ASSERT_TRUE(c) << currency;
        // The item count must be exact here, since the loop below takes the names g0 to g6 from
        // the position. The three conditions are likewise checked before they are indexed.
        ASSERT_EQ(c->items.size(), 7u) << currency;
        for (size_t i = 0; i < c->items.size(); ++i) {
            EXPECT_EQ(c->items[i].name, "g" + std::to_string(i));
            ASSERT_EQ(c->items[i].conditions.size(), 3u);
            if (i > 0) {
                EXPECT_GT(c->items[i].value, c->items[i - 1].value) << "targets grow";
                // Each condition must rise strictly from one item to the next, so a dearer item is
                // never as easy to reach as the one before it.
                for (size_t k = 0; k < 3; ++k) EXPECT_GT(c->items[i].conditions[k].value, c->items[i - 1].conditions[k].value);
            }
        }
    }
    // Taken from the raw file, because the checks below compare pick conditions and parameters as
    // the texts written there.
    const auto rules = RulesByEvent(SampleFile());
    std::map<std::string, std::string> expected = {
        {"ItemPP", "PayPal"}, {"FreePP", "PayPal"}, {"LevelPP", "PayPal"}, {"WheelPP", "PayPal"}, {"FlyPP", "PayPal"},
        {"ChestPP", "PayPal"}, {"BossPP", "PayPal"}, {"Wheel", "PayPal"}, {"Task", "PayPal"}, {"FreeAM", "Amazon"},
        {"LevelAM", "Amazon"}, {"WheelAM", "Amazon"}, {"ChestAm", "Amazon"}};
    for (int i = 1; i <= 4; ++i) {
        expected["Puzzle" + std::to_string(i)] = "PayPal";
        expected["PuzzleiP" + std::to_string(i)] = "iPhone12";
    }
    for (int i = 1; i <= 5; ++i) expected["TaskiP" + std::to_string(i)] = "iPhone12";
    for (int i = 1; i <= 7; ++i) expected["iP" + std::to_string(i)] = "iPhone12";
    // The list holds 33 events: 13 named above, 8 for puzzles, 5 for tasks and 7 more. Further
    // events in the file are allowed, but a missing one fails by name, before `at` could throw.
    for (const auto& [event, currency] : expected) {
        ASSERT_TRUE(rules.count(event)) << event;
        EXPECT_EQ(rules.at(event).first, currency) << event;
    }
    // Through the ad controller a "nopop" or "double" answer books nothing.
    for (const char* event : {"ItemPP", "FreePP", "LevelPP", "FreeAM", "LevelAM", "FlyPP", "WheelPP", "WheelAM"}) {
        const std::string pick = rules.at(event).second["pick_condition"];
        EXPECT_TRUE(pick == "ad" || pick == "direct") << event << ": " << pick;
    }
    for (const char* event : {"FreePP", "FreeAM", "ItemPP"}) {
        EXPECT_EQ(rules.at(event).second["name"], "event_with_rate") << event;
        // The parameter is the text "100", not a number; a JSON number here would fail the
        // comparison.
        EXPECT_EQ(rules.at(event).second["param"], "100") << event;
    }
    // Pieces pay only without a collect dialog.
    for (const auto& [event, entry] : rules) {
        // Walks the rules of the file rather than the expected list, so an iPhone12 event added
        // later is held to this too.
        if (entry.first == "iPhone12") {
            EXPECT_EQ(entry.second["pick_condition"], "nopop") << event;
        }
    }
}

TEST(EconomyConfigTest, TiersNeverDrawNothingAndShrinkTowardsTheFirstTarget) {
    const Json file = SampleFile();
    for (const Json& c : file["mulit_currency"]) {
        std::vector<std::vector<float>> tiers;
        for (const Json& p : c["cash_rule"]["params"]) {
            std::istringstream in(p["param"].get<std::string>());
            std::vector<float> t;
            // Splits a text such as "20,0.5,1.5" into three floats: the balance the tier belongs
            // to, then the lowest and the highest draw. The indexing below needs all three, and
            // EconomyConfig::Parse refuses a tier that lacks one.
            for (std::string part; std::getline(in, part, ',');) t.push_back(std::stof(part));
            tiers.push_back(t);
        }
        for (size_t i = 0; i < tiers.size(); ++i) {
            EXPECT_GT(tiers[i][1], 0) << c["currency"] << " tier " << i << ": a zero draw would refuse the reward";
            // Equal bounds are allowed: such a tier pays a fixed amount.
            EXPECT_LE(tiers[i][1], tiers[i][2]);
            if (i > 0) {
                EXPECT_GT(tiers[i][0], tiers[i - 1][0]) << "tiers in balance order";
            }
        }
        // Up to the first target each tier pays less than the one before.
        const float firstTarget = std::stof(c["item_configs"][0]["value"].get<std::string>());
        // Compares the highest draws and stops at the first tier whose balance reaches the target.
        // With a target of 50 and tiers at 0, 20 and 50, the tier at 20 must pay less than the one
        // at 0, while the one at 50 is free.
        for (size_t i = 1; i < tiers.size() && tiers[i][0] < firstTarget; ++i) EXPECT_LT(tiers[i][2], tiers[i - 1][2]);
    }
}

TEST(EconomyConfigTest, ABrokenFileIsRefusedWithThePlaceOfTheFault) {
    const Json sample = SampleFile();
    struct Case {
        const char* what;
        // Makes a single change to a good file, so the refusal can come from nothing else.
        std::function<void(Json&)> change;
        const char* message;
    };
    // The messages are fragments. Where a path such as `item_configs[2]` is given, its indices
    // must match the place that was changed, counted from 0. The first case puts the number 50
    // where the text "50" belongs.
    const std::vector<Case> cases = {
        {"number leaf", [](Json& f) { f["mulit_currency"][0]["item_configs"][0]["value"] = 50; },
         "mulit_currency[0].item_configs[0].value: must be a JSON string"},
        {"bad amount", [](Json& f) { f["mulit_currency"][1]["item_configs"][2]["value"] = "lots"; },
         "mulit_currency[1].item_configs[2].value: must be a decimal number above 0"},
        {"unknown rule", [](Json& f) { f["mulit_currency"][0]["pop_rules"][0]["name"] = "event_sometimes"; },
         "unknown pop rule 'event_sometimes'"},
        {"bad tier", [](Json& f) { f["mulit_currency"][2]["cash_rule"]["params"][0]["param"] = "0,1"; },
         "mulit_currency[2].cash_rule.params[0].param: must be three decimal numbers"},
        {"unknown cash rule", [](Json& f) { f["mulit_currency"][0]["cash_rule"]["name"] = "cost_all"; },
         "unknown cash rule 'cost_all'"},
        {"twice", [](Json& f) { f["mulit_currency"][1]["currency"] = "PayPal"; }, "'PayPal' comes twice"},
        {"no currencies", [](Json& f) { f["mulit_currency"] = Json::array(); }, "needs at least one currency"},
        {"bad pick", [](Json& f) { f["mulit_currency"][0]["pop_rules"][1]["pick_condition"] = "free"; },
         "must be ad, direct, double or nopop"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults do not pile up and hide one another.
        Json broken = sample;
        c.change(broken);
        try {
            EconomyConfig::Parse(broken.dump());
            // Reached only when Parse did not throw.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // nlohmann's own parse error does not derive from std::runtime_error, so this passes only if
    // Parse turns it into one. Callers then have a single type to catch.
    EXPECT_THROW(EconomyConfig::Parse("{not json"), std::runtime_error);
}

}  // namespace
