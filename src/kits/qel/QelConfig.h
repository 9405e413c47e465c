#pragma once
// The kit's configuration as its server sends it, once per start: per
// currency its cash-out targets, one pop rule per reward event and one cash
// rule. Parse reads the decrypted answer (or the cached copy), which is
// outside input: anything unexpected gives none with a log line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/qel/QelItem.h"
#include "kits/qel/QelOrderedMap.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

struct PopRule {
    // The rule kind ("event_with_rate", "event_with_interval", "event_with_cooldown").
    std::string name;
    PickCondition pickCondition = PickCondition::ad;
    std::string param;
    std::string eventName;
    std::string coinRuleName;
    std::string coinNum;
};

struct CashRule {
    // The rule kind ("cost_total", "rand_cost_total").
    std::string name;
    // One tier each: "minAmount,randMin,randMax".
    std::vector<std::string> rules;
};

struct CurrencyConfig {
    std::string currency;
    bool isFloat = false;
    std::vector<QelItem> items;
    std::vector<PopRule> popRules;
    CashRule cashRule;
};

struct QelConfig {
    bool isSuccess = false;
    OrderedMap<std::string, CurrencyConfig> currencyMap;

    static std::optional<QelConfig> Parse(std::string_view text);
    // "ad", "direct", "double", "nopop"; anything else is ad.
    static PickCondition ParsePickCondition(std::string_view text);

    std::vector<std::string> GetAllCurrency() const;
    // The currency's targets, or nullptr for an unknown currency.
    const std::vector<QelItem>* GetAllItems(const std::string& currency) const;
};

}  // namespace Qel
