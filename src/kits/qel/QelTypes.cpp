/*
 * Maps each enumeration value to a string literal of the same spelling, so the returned pointers
 * stay valid for the whole run and must not be freed.
 */
#include "kits/qel/QelTypes.h"

namespace Qel {

const char* QelStatusName(QelStatus status) {
    switch (status) {
        case QelStatus::NOT_INIT: return "NOT_INIT";
        case QelStatus::INITING: return "INITING";
        case QelStatus::QEL_OPEN: return "QEL_OPEN";
        case QelStatus::QEL_CLOSE: return "QEL_CLOSE";
    }
    // Reached only by a number outside the enumeration, such as a cast integer. With no default in
    // the switch, compilers can warn about a value that lacks a case.
    return "NOT_INIT";
}

const char* PickConditionName(PickCondition condition) {
    switch (condition) {
        case PickCondition::ad: return "ad";
        case PickCondition::direct: return "direct";
        case PickCondition::doubleRule: return "doubleRule";
        case PickCondition::nopop: return "nopop";
    }
    return "ad";
}

const char* CoinRuleTypeName(CoinRuleType type) {
    switch (type) {
        case CoinRuleType::Rand: return "Rand";
        case CoinRuleType::Fixed: return "Fixed";
        case CoinRuleType::Unknow: return "Unknow";
    }
    // The fallback here is Unknow, which is 2, and not the zero value Rand.
    return "Unknow";
}

const char* CashRuleManagerTypeName(CashRuleManagerType type) {
    switch (type) {
        case CashRuleManagerType::Unknow: return "Unknow";
        case CashRuleManagerType::CostTotalCashRule: return "CostTotalCashRule";
        case CashRuleManagerType::RandCostTotalCashRule: return "RandCostTotalCashRule";
    }
    return "Unknow";
}

}  // namespace Qel
