#pragma once
// The names of a currency's cash-out targets, and which wallet a view shows.

#include <cstdint>

namespace Brisa {

enum class MoneyCountType : int32_t { g0 = 0, g1 = 1, g2 = 2, g3 = 3, g4 = 4, g5 = 5, g6 = 6 };

// "g0" ... "g6".
inline const char* MoneyCountTypeName(MoneyCountType t) {
    static const char* const names[] = {"g0", "g1", "g2", "g3", "g4", "g5", "g6"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 7 ? names[i] : "g0";
}

enum class WalletType : int32_t { PayPal = 0, Amazon = 1 };

}  // namespace Brisa
