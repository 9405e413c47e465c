#pragma once
// A cash-out target of a currency ("g0" ... "g6") and its conditions,
// judged against the kit's ledger.

#include <cstdint>
#include <string>
#include <vector>

namespace Qel {

struct QelItemCondition {
    // "cp_level", "active_day" or "show_ad_number".
    std::string name;
    int32_t value = 0;
    std::string textId;
    // Carried as the server sends it; the kit does not evaluate it.
    std::string op;

    // The ledger's current value for the condition's name; 0 for other names.
    int32_t GetNowValue() const;
    bool IsReach() const { return GetNowValue() >= value; }
};

struct QelItem {
    std::string currency;
    std::string name;
    float value = 0;
    std::vector<QelItemCondition> conditions;

    // The balance reaches the value and every condition is met.
    bool CanBuy() const;
    // The balance reaches the value (conditions are not looked at).
    bool CanBuyNew() const;
};

}  // namespace Qel
