#pragma once
// The kit's answer to one reward request: no reward (with the reason), or
// an amount of a currency and how the player collects it.

#include <string>

#include "kits/qel/QelTypes.h"

namespace Qel {

struct CanShowResult {
    std::string currency;
    bool isFloat = false;
    bool canShow = false;
    std::string reason;
    PickCondition pickCondition = PickCondition::ad;
    CoinRuleType coinRuleType = CoinRuleType::Unknow;
    float value = 0;

    static CanShowResult Fail(std::string reason);
    static CanShowResult Success(std::string currency, bool isFloat, PickCondition pickCondition,
                                 CoinRuleType coinRuleType, float value);
};

}  // namespace Qel
