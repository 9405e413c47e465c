#pragma once
// Builds rule objects from the configuration's records. A rule the kit
// cannot use gives nullptr after a log line that says why.

#include <memory>
#include <string>
#include <string_view>

#include "kits/qel/BaseEventPopManager.h"
#include "kits/qel/CashRuleManager.h"
#include "kits/qel/CoinRule.h"
#include "kits/qel/QelConfig.h"

namespace Qel {

class ConfigParser {
public:
    // "event_with_interval", "event_with_cooldown", "event_with_rate"; nullptr
    // for another kind, a "param" that is not a whole number, or a fixed
    // coin whose "coin_num" is not a number.
    static std::unique_ptr<EventPopManager> ParsePopRule(const PopRule& popRule);
    // "fixed_coin" gives a fixed amount; every other name a random one.
    static std::unique_ptr<CoinRule> ParseCoinRule(const PopRule& popRule);
    // "cost_total", "rand_cost_total"; nullptr for another kind or when no
    // tier parses (a tier that does not, or whose range of amounts is wider
    // than a float holds, is skipped with a log line).
    static std::unique_ptr<CashRuleManager> ParseCashRule(const std::string& currency, const CashRule& cashRule);

    // Whether the kit knows this pop-rule kind.
    static bool KnownPopRuleKind(std::string_view name);
};

}  // namespace Qel
