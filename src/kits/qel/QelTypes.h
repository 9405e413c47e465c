#pragma once
// The cash-reward kit's enumerations and the record handed to its start.

#include <cstdint>
#include <string>

namespace Qel {

// The kit's status. Only QEL_OPEN switches cash features on.
enum class QelStatus : int32_t { NOT_INIT = 0, INITING = 1, QEL_OPEN = 2, QEL_CLOSE = 3 };

// How the kit wants a reward granted.
enum class PickCondition : int32_t { ad = 0, direct = 1, doubleRule = 2, nopop = 3 };

// How a reward's amount was found.
enum class CoinRuleType : int32_t { Rand = 0, Fixed = 1, Unknow = 2 };

// Which balance a cash rule judges by.
enum class CashRuleManagerType : int32_t { Unknow = 0, CostTotalCashRule = 1, RandCostTotalCashRule = 2 };

const char* QelStatusName(QelStatus status);
const char* PickConditionName(PickCondition condition);
const char* CoinRuleTypeName(CoinRuleType type);
const char* CashRuleManagerTypeName(CashRuleManagerType type);

// Who is asking: the device and app facts the kit's server sees.
struct InitInfo {
    std::string gameId;
    std::string system_;
    std::string idfa;
    std::string appVersion;
    std::string deviceId;
    std::string channel;
    std::string packageName;
};

}  // namespace Qel
