/*
 * Chooses the reward range by comparing a ledger value with the tiers' minimum amounts. The base
 * class does the search, and the subclasses differ in the ledger total they read and the type they
 * stamp on the result. The ledger is read on each call, so a booking can move the next request to
 * another tier.
 */
#include "kits/qel/CashRuleManager.h"

#include <utility>

#include "framework/utility/FormatArg.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelBase.h"

namespace Qel {

BaseCostTotalCashRule::BaseCostTotalCashRule(std::string currency, std::vector<CostTotalParam> param)
    : currency(std::move(currency)), param(std::move(param)) {}

ValueLimit BaseCostTotalCashRule::GetNextValueLimit() {
    const float now = GetJudgeValue();
    size_t i = 0;
    // Stops at the first successor above the value, so tiers must ascend by minAmount. With
    // minimums 0, 50 and 100, a value of 70 stops at index 1; 100 or more runs out of successors
    // and keeps index 2.
    for (; i + 1 < param.size(); ++i) {
        if (param[i + 1].minAmount > now) break;
    }
    // The last tier's successor stands at the largest float, which nothing reaches.
    const CostTotalParam& tier = param[i];
    if (QelBase::Logging()) {
        QelBase::Log(std::string("pick ") + CashRuleManagerTypeName(GetCashRuleManagerType()) +
                     " params amount:" + Vantor::FloatToText(tier.minAmount) + "[" + Vantor::FloatToText(tier.randMin) +
                     "," + Vantor::FloatToText(tier.randMax) + "]");
    }
    return ValueLimit{GetCashRuleManagerType(), tier.randMin, tier.randMax};
}

float CostTotalCashRule::GetJudgeValue() const { return QelAchievementManager::GetCash(currency); }

float RandCostTotalCashRule::GetJudgeValue() const { return QelAchievementManager::GetRandCash(currency); }

}  // namespace Qel
