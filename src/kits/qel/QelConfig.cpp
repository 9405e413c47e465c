#include "kits/qel/QelConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "kits/qel/QelBase.h"

namespace Qel {
namespace {

using Json = nlohmann::json;

// A shape the configuration must not have; its text names the place.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A leaf: texts as they are, numbers by their JSON text (a server may send
// "value": 50), an absent member or null as the empty text.
std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    throw ShapeError(std::string("\"") + name + "\" is not text");
}

// A list member; absent or null is an empty list.
const Json& List(const Json& object, const char* name) {
    static const Json empty = Json::array();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) throw ShapeError(std::string("\"") + name + "\" is not a list");
    return *it;
}

const Json& Object(const Json& value, const std::string& what) {
    if (!value.is_object()) throw ShapeError(what + " is not an object");
    return value;
}

float FloatOf(const std::string& text, const char* what) {
    std::optional<float> v = QelBase::ParseFloat(text);
    if (!v) throw ShapeError(std::string(what) + " \"" + text + "\" is not a number");
    return *v;
}

int32_t IntOf(const std::string& text, const char* what) {
    std::optional<int32_t> v = QelBase::ParseInt(text);
    if (!v) throw ShapeError(std::string(what) + " \"" + text + "\" is not a whole number");
    return *v;
}

QelItem ParseItem(const std::string& currency, const Json& entry) {
    Object(entry, "an item");
    QelItem item;
    item.currency = currency;
    item.name = Text(entry, "item_name");
    item.value = FloatOf(Text(entry, "value"), "an item value");
    for (const Json& c : List(entry, "item_conditions")) {
        Object(c, "an item condition");
        QelItemCondition condition;
        condition.name = Text(c, "name");
        condition.value = IntOf(Text(c, "value"), "a condition value");
        condition.op = Text(c, "op");
        item.conditions.push_back(std::move(condition));
    }
    return item;
}

PopRule ParsePopRule(const Json& entry) {
    Object(entry, "a pop rule");
    PopRule rule;
    rule.name = Text(entry, "name");
    rule.pickCondition = QelConfig::ParsePickCondition(Text(entry, "pick_condition"));
    rule.param = Text(entry, "param");
    rule.eventName = Text(entry, "event");
    rule.coinRuleName = Text(entry, "coin_rule_name");
    rule.coinNum = Text(entry, "coin_num");
    return rule;
}

CashRule ParseCashRule(const Json& currencyObject) {
    CashRule rule;
    auto it = currencyObject.find("cash_rule");
    if (it == currencyObject.end() || it->is_null()) return rule;  // no rule: the currency is refused later
    const Json& object = Object(*it, "\"cash_rule\"");
    rule.name = Text(object, "name");
    for (const Json& tier : List(object, "params")) rule.rules.push_back(Text(Object(tier, "a cash rule tier"), "param"));
    return rule;
}

CurrencyConfig ParseCurrency(const Json& entry) {
    Object(entry, "a currency");
    CurrencyConfig config;
    config.currency = Text(entry, "currency");
    config.isFloat = Text(entry, "is_float") == "1";
    for (const Json& item : List(entry, "item_configs")) config.items.push_back(ParseItem(config.currency, item));
    for (const Json& rule : List(entry, "pop_rules")) config.popRules.push_back(ParsePopRule(rule));
    config.cashRule = ParseCashRule(entry);
    return config;
}

}  // namespace

PickCondition QelConfig::ParsePickCondition(std::string_view text) {
    if (text == "direct") return PickCondition::direct;
    if (text == "double") return PickCondition::doubleRule;
    if (text == "nopop") return PickCondition::nopop;
    return PickCondition::ad;
}

std::optional<QelConfig> QelConfig::Parse(std::string_view text) {
    if (QelBase::Logging()) QelBase::Log("ready to parse " + Engine::Log::Escape(text));
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        QelBase::LogWarning("qel:parse json error " + Engine::Log::Escape(e.what()));
        return std::nullopt;
    }
    try {
        Object(root, "the answer");
        auto verdict = root.find("isSuccess");
        if (verdict == root.end() || !verdict->is_boolean()) throw ShapeError("\"isSuccess\" is not true or false");
        QelConfig config;
        if (!verdict->get<bool>()) {
            QelBase::LogWarning("qel:get config but isSuccess is false");
            return config;
        }
        auto data = root.find("data");
        if (data == root.end()) throw ShapeError("no \"data\"");
        auto currencies = Object(*data, "\"data\"").find("mulit_currency");
        if (currencies == data->end() || !currencies->is_array()) throw ShapeError("\"mulit_currency\" is not a list");
        for (const Json& entry : *currencies) {
            CurrencyConfig currency = ParseCurrency(entry);
            std::string name = currency.currency;
            config.currencyMap[name] = std::move(currency);
        }
        config.isSuccess = true;
        QelBase::Log("qel:get api correct and parse finish ");
        return config;
    } catch (const std::exception& e) {
        QelBase::LogWarning("qel:parse json error " + Engine::Log::Escape(e.what()));
        return std::nullopt;
    }
}

std::vector<std::string> QelConfig::GetAllCurrency() const {
    std::vector<std::string> names;
    names.reserve(currencyMap.size());
    for (const auto& [name, config] : currencyMap) names.push_back(name);
    return names;
}

const std::vector<QelItem>* QelConfig::GetAllItems(const std::string& currency) const {
    auto it = currencyMap.find(currency);
    return it == currencyMap.end() ? nullptr : &it->second.items;
}

}  // namespace Qel
