#pragma once
// One currency's rules: its cash rule and a pop rule per reward event. An
// event whose rule is of an unknown kind is kept with no rule, so its
// requests are refused by name; a currency without a usable cash rule is
// refused whole.

#include <memory>
#include <string>

#include "kits/qel/BaseEventPopManager.h"
#include "kits/qel/CashRuleManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelOrderedMap.h"

namespace Qel {

class CurrencyPopManager {
public:
    explicit CurrencyPopManager(const CurrencyConfig& currencyConfig);

    CurrencyConfig currencyConfig;
    // nullptr under an event whose rule is of an unknown kind.
    OrderedMap<std::string, std::unique_ptr<EventPopManager>> eventPopManagers;
    // nullptr when the currency has no usable cash rule.
    std::unique_ptr<CashRuleManager> cashRuleManager;

    CanShowResult CanShow(const std::string& eventName);
};

}  // namespace Qel
