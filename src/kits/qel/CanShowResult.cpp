/*
 * Builds both kinds of answer on a default-constructed result, so fields a factory leaves alone
 * keep their defaults: a failure has canShow false and value 0, a success an empty reason.
 */
#include "kits/qel/CanShowResult.h"

#include <utility>

namespace Qel {

CanShowResult CanShowResult::Fail(std::string reason) {
    CanShowResult r;
    r.reason = std::move(reason);
    return r;
}

CanShowResult CanShowResult::Success(std::string currency, bool isFloat, PickCondition pickCondition,
                                     CoinRuleType coinRuleType, float value) {
    CanShowResult r;
    r.currency = std::move(currency);
    r.isFloat = isFloat;
    r.canShow = true;
    r.pickCondition = pickCondition;
    r.coinRuleType = coinRuleType;
    r.value = value;
    return r;
}

}  // namespace Qel
