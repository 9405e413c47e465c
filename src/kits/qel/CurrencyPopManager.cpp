#include "kits/qel/CurrencyPopManager.h"

#include "kits/qel/ConfigParser.h"

namespace Qel {

CurrencyPopManager::CurrencyPopManager(const CurrencyConfig& config)
    : currencyConfig(config), cashRuleManager(ConfigParser::ParseCashRule(config.currency, config.cashRule)) {
    for (const PopRule& rule : currencyConfig.popRules) {
        std::unique_ptr<EventPopManager> manager = ConfigParser::ParsePopRule(rule);
        // A rule with a bad number is skipped like a bad tier; one of an
        // unknown kind stands for its event, which is then refused.
        if (!manager && ConfigParser::KnownPopRuleKind(rule.name)) continue;
        eventPopManagers[rule.eventName] = std::move(manager);
    }
}

CanShowResult CurrencyPopManager::CanShow(const std::string& eventName) {
    const std::string& currency = currencyConfig.currency;
    if (!cashRuleManager) return CanShowResult::Fail("no cash rule for " + currency);
    const ValueLimit valueLimit = cashRuleManager->GetNextValueLimit();
    auto it = eventPopManagers.find(eventName);
    if (it == eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
    if (!it->second) return CanShowResult::Fail("no pop rule for " + eventName);
    return it->second->CanShowAndCount(currency, currencyConfig.isFloat, valueLimit);
}

}  // namespace Qel
