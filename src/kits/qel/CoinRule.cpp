/*
 * Computes a reward amount from the range the cash rule chose. A result of -1 is the refusal
 * signal, which BaseEventPopManager turns into a failed answer.
 */
#include "kits/qel/CoinRule.h"

#include "engine/core/Random.h"

namespace Qel {

float RandCoinRule::GetValue(const ValueLimit& valueLimit) {
    return Engine::Random::Range(valueLimit.minLimit, valueLimit.maxLimit);
}

float FixedCoinRule::GetValue(const ValueLimit& valueLimit) {
    switch (valueLimit.cashRuleManagerType) {
        case CashRuleManagerType::RandCostTotalCashRule: return fixedValue;
        // The limit itself is excluded: a fixed 5 passes under a maxLimit of 6 but gives -1 under
        // 5.
        case CashRuleManagerType::CostTotalCashRule: return fixedValue < valueLimit.maxLimit ? fixedValue : -1.0f;
        case CashRuleManagerType::Unknow: break;
    }
    return -1.0f;
}

}  // namespace Qel
