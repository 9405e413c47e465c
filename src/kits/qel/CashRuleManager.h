#pragma once
// Cash rules: tiers of the running balance (or of the random-rule total)
// that set the range rewards are drawn from. The tier in force is the last
// one whose minAmount the judged value has reached; the first tier also
// serves everything below the second's minAmount.

#include <string>
#include <vector>

#include "kits/qel/QelTypes.h"

namespace Qel {

struct CostTotalParam {
    float minAmount = 0;
    float randMin = 0;
    float randMax = 0;
};

struct ValueLimit {
    CashRuleManagerType cashRuleManagerType = CashRuleManagerType::Unknow;
    float minLimit = 0;
    float maxLimit = 0;
};

class CashRuleManager {
public:
    virtual ~CashRuleManager() = default;
    virtual ValueLimit GetNextValueLimit() = 0;
};

class BaseCostTotalCashRule : public CashRuleManager {
public:
    // `param` holds at least one tier, in configuration order.
    BaseCostTotalCashRule(std::string currency, std::vector<CostTotalParam> param);
    std::string currency;
    std::vector<CostTotalParam> param;

    ValueLimit GetNextValueLimit() override;
    virtual CashRuleManagerType GetCashRuleManagerType() const = 0;
    // The ledger value the tier is chosen by.
    virtual float GetJudgeValue() const = 0;
};

// Tiers of the currency's balance.
class CostTotalCashRule : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override { return CashRuleManagerType::CostTotalCashRule; }
    float GetJudgeValue() const override;
};

// Tiers of the part of the balance that came from random amounts.
class RandCostTotalCashRule : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override {
        return CashRuleManagerType::RandCostTotalCashRule;
    }
    float GetJudgeValue() const override;
};

}  // namespace Qel
