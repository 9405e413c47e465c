/*
 * Runs a reward request through a fixed sequence: the subclass's Judge, then the coin rule's
 * amount, then the subclass's Count with the final result.
 */
#include "kits/qel/BaseEventPopManager.h"

#include <utility>

#include "framework/utility/FormatArg.h"
#include "kits/qel/ConfigParser.h"

namespace Qel {

// The coin rule is parsed from the member, not the parameter, which has been moved from; popRule
// must therefore stay declared before coinRule.
BaseEventPopManager::BaseEventPopManager(PopRule rule)
    : popRule(std::move(rule)), coinRule(ConfigParser::ParseCoinRule(popRule)) {}

CanShowResult BaseEventPopManager::CanShowAndCount(const std::string& currency, bool isFloat,
                                                   const ValueLimit& valueLimit) {
    CanShowResult result;
    std::string reason = Judge();
    if (!reason.empty()) {
        result = CanShowResult::Fail(std::move(reason));
    } else {
        const float value = coinRule->GetValue(valueLimit);
        const CoinRuleType type = coinRule->GetCoinRuleType();
        // Zero or less means refusal; coin rules use -1 for this.
        if (value > 0) {
            // Under doubleRule the result carries half the amount: a value of 3 goes out as 1.5.
            const bool halve = popRule.pickCondition == PickCondition::doubleRule;
            result = CanShowResult::Success(currency, isFloat, popRule.pickCondition, type, halve ? value * 0.5f : value);
        } else {
            result = CanShowResult::Fail("block by value " + Vantor::FloatToText(value));
        }
    }
    // Runs for refusals too, and only once canShow is settled, because subclasses update their
    // counters from it.
    Count(result);
    return result;
}

}  // namespace Qel
