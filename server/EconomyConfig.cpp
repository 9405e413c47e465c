/*
 * Turns the operator's economy JSON into two results: small structs for lookups by currency and
 * item name, and a finished answer string for the clients. Load reads the file and hands its text
 * to Parse, which walks the currencies in order and throws at the first fault. The helpers carry a
 * `where` path down with them, so a message names the exact spot. Pop rules and the cash rule are
 * checked but not stored in the structs; they leave through the answer string alone.
 */
#include "server/EconomyConfig.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "server/NumberText.h"

#ifndef CLAWMINER_SERVER_SAMPLE_ECONOMY
#define CLAWMINER_SERVER_SAMPLE_ECONOMY "content/server/economy.json"
#endif

namespace RewardServer {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The returned reference points into `object`, so the parsed document must outlive it; Parse keeps
// its root to the end for this. Text and Array build on it, so a missing key and a wrong type give
// different messages.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Bad(where, std::string("missing \"") + name + "\"");
    return *it;
}

const std::string& Text(const Json& object, const char* name, const std::string& where) {
    const Json& value = Member(object, name, where);
    if (!value.is_string()) Bad(where + "." + name, "must be a JSON string");
    return value.get_ref<const std::string&>();
}

const Json& Array(const Json& object, const char* name, const std::string& where) {
    const Json& value = Member(object, name, where);
    if (!value.is_array()) Bad(where + "." + name, "must be an array");
    return value;
}

// The kit reads every leaf as a string; a number or boolean would break it.
void CheckLeaves(const Json& value, const std::string& where) {
    // The path grows with each level: a number as the first item's value is reported as
    // mulit_currency[0].item_configs[0].value. Empty objects and arrays pass, null does not.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) CheckLeaves(it.value(), where + "." + it.key());
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) CheckLeaves(value[i], where + "[" + std::to_string(i) + "]");
    } else if (!value.is_string()) {
        Bad(where, "must be a JSON string");
    }
}

CashItem ReadItem(const Json& item, const std::string& where) {
    if (!item.is_object()) Bad(where, "must be an object");
    CashItem out;
    out.name = Text(item, "item_name", where);
    const std::string& value = Text(item, "value", where);
    std::optional<float> parsed = ParseFloat32(value);
    // ParseFloat32 takes plain decimals only: "0.5" passes, "1e3" fails because the parse stops at
    // the e, and "0" parses but is refused by the second test.
    if (!parsed || !(*parsed > 0)) Bad(where + ".value", "must be a decimal number above 0, not '" + value + "'");
    out.value = *parsed;
    const Json& conditions = Array(item, "item_conditions", where);
    for (size_t i = 0; i < conditions.size(); ++i) {
        const std::string at = where + ".item_conditions[" + std::to_string(i) + "]";
        const Json& c = conditions[i];
        if (!c.is_object()) Bad(at, "must be an object");
        ItemCondition condition;
        condition.name = Text(c, "name", at);
        const std::string& target = Text(c, "value", at);
        std::optional<long long> n = ParseInteger(target);
        // The bound is checked on the long long before the cast to int: 2147483647 is kept, while
        // 2147483648 is refused instead of changing its value.
        if (!n || *n < 0 || *n > INT32_MAX) Bad(at + ".value", "must be a whole number >= 0, not '" + target + "'");
        condition.value = static_cast<int>(*n);
        condition.op = Text(c, "op", at);
        out.conditions.push_back(std::move(condition));
    }
    return out;
}

void CheckPopRule(const Json& rule, const std::string& where) {
    if (!rule.is_object()) Bad(where, "must be an object");
    const std::string& kind = Text(rule, "name", where);
    if (kind != "event_with_rate" && kind != "event_with_interval" && kind != "event_with_cooldown") {
        Bad(where + ".name", "unknown pop rule '" + kind + "'");
    }
    if (Text(rule, "event", where).empty()) Bad(where + ".event", "must not be empty");
    const std::string& pick = Text(rule, "pick_condition", where);
    if (pick != "ad" && pick != "direct" && pick != "double" && pick != "nopop") {
        Bad(where + ".pick_condition", "must be ad, direct, double or nopop, not '" + pick + "'");
    }
    const std::string& param = Text(rule, "param", where);
    if (!ParseInteger(param)) Bad(where + ".param", "must be a whole number, not '" + param + "'");
    const std::string& coinRule = Text(rule, "coin_rule_name", where);
    const std::string& coinNum = Text(rule, "coin_num", where);
    // coin_num must be present as a string whatever the coin rule, but has to be a number only for
    // fixed_coin; with another rule name even an empty text passes.
    if (coinRule == "fixed_coin" && !ParseFloat32(coinNum)) {
        Bad(where + ".coin_num", "a fixed_coin rule needs a decimal amount, not '" + coinNum + "'");
    }
}

void CheckCashRule(const Json& rule, const std::string& where) {
    if (!rule.is_object()) Bad(where, "must be an object");
    const std::string& kind = Text(rule, "name", where);
    if (kind != "cost_total" && kind != "rand_cost_total") Bad(where + ".name", "unknown cash rule '" + kind + "'");
    const Json& params = Array(rule, "params", where);
    if (params.empty()) Bad(where + ".params", "needs at least one tier");
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string at = where + ".params[" + std::to_string(i) + "]";
        if (!params[i].is_object()) Bad(at, "must be an object");
        const std::string& tier = Text(params[i], "param", at);
        std::istringstream parts(tier);
        std::string part;
        int count = 0;
        bool numbers = true;
        // Counts the parts and checks each one: "10,0.1,0.5" gives three numbers and passes,
        // "10,0.1" stops at two, and "10,,0.5" fails on its empty middle part. Blanks around a
        // number are allowed.
        while (std::getline(parts, part, ',')) {
            ++count;
            numbers = numbers && ParseFloat32(part).has_value();
        }
        if (count != 3 || !numbers) Bad(at + ".param", "must be three decimal numbers 'min,randMin,randMax', not '" + tier + "'");
    }
}

}  // namespace

// The pointer leads into `items`, so adding to that vector can invalidate it. Parse also calls
// this on a half-filled currency to find duplicate names.
const CashItem* CurrencyEconomy::FindItem(std::string_view name) const {
    for (const CashItem& item : items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

std::filesystem::path EconomyConfig::SamplePath() {
    if (const char* dir = std::getenv("CLAWMINER_CONTENT_DIR"); dir && *dir) {
        return std::filesystem::path(dir) / "server" / "economy.json";
    }
    return CLAWMINER_SERVER_SAMPLE_ECONOMY;
}

EconomyConfig EconomyConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Parse(text.str());
    } catch (const std::exception& e) {
        // Parse knows only positions inside the document, so the file name is put in front here.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

EconomyConfig EconomyConfig::Parse(std::string_view text) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("not JSON");
    if (!root.is_object()) throw std::runtime_error("must be a JSON object");
    const Json& list = Array(root, "mulit_currency", "economy");
    if (list.empty()) Bad("mulit_currency", "needs at least one currency");
    EconomyConfig config;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "mulit_currency[" + std::to_string(i) + "]";
        const Json& c = list[i];
        if (!c.is_object()) Bad(where, "must be an object");
        // Covers the whole currency, including keys the checks below do not look at, since the
        // answer copies them all to the clients.
        CheckLeaves(c, where);
        CurrencyEconomy currency;
        currency.currency = Text(c, "currency", where);
        if (currency.currency.empty()) Bad(where + ".currency", "must not be empty");
        // The current currency is added only at the end of the loop, so this search sees just the
        // earlier ones. Without the check, FindCurrency would return the first of two and hide the
        // second.
        if (config.FindCurrency(currency.currency)) Bad(where + ".currency", "'" + currency.currency + "' comes twice");
        const Json& items = Array(c, "item_configs", where);
        for (size_t k = 0; k < items.size(); ++k) {
            CashItem item = ReadItem(items[k], where + ".item_configs[" + std::to_string(k) + "]");
            if (currency.FindItem(item.name)) Bad(where + ".item_configs", "item '" + item.name + "' comes twice");
            currency.items.push_back(std::move(item));
        }
        const Json& rules = Array(c, "pop_rules", where);
        for (size_t k = 0; k < rules.size(); ++k) CheckPopRule(rules[k], where + ".pop_rules[" + std::to_string(k) + "]");
        CheckCashRule(Member(c, "cash_rule", where), where + ".cash_rule");
        config.currencies_.push_back(std::move(currency));
    }
    // Only the currency list is copied, so other top-level keys stay out of the answer. The
    // ordered JSON type keeps the keys in file order, and the text is made once here so that
    // AnswerText needs no new dump.
    Json answer = Json::object();
    answer["isSuccess"] = true;
    answer["data"] = Json::object();
    answer["data"]["mulit_currency"] = list;
    config.answer_ = answer.dump();
    return config;
}

const CurrencyEconomy* EconomyConfig::FindCurrency(std::string_view currency) const {
    for (const CurrencyEconomy& c : currencies_) {
        if (c.currency == currency) return &c;
    }
    return nullptr;
}

}  // namespace RewardServer
