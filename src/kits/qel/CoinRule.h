#pragma once
// How a pop rule finds the amount of a reward: drawn from the cash rule's
// current tier, or a fixed amount.

#include "kits/qel/CashRuleManager.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

class CoinRule {
public:
    virtual ~CoinRule() = default;
    virtual float GetValue(const ValueLimit& valueLimit) = 0;
    virtual CoinRuleType GetCoinRuleType() const = 0;
};

// A uniform draw in [minLimit, maxLimit].
class RandCoinRule : public CoinRule {
public:
    float GetValue(const ValueLimit& valueLimit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Rand; }
};

// Always `fixedValue` under a random-total cash rule; under a balance rule
// only while below the tier's maxLimit (else -1, which refuses); -1 without
// a rule.
class FixedCoinRule : public CoinRule {
public:
    explicit FixedCoinRule(float fixedValue) : fixedValue(fixedValue) {}
    float fixedValue;
    float GetValue(const ValueLimit& valueLimit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Fixed; }
};

}  // namespace Qel
