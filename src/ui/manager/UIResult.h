#pragma once

#include <cstdint>

namespace Vantor {

// The framework's words for a panel's outcome. Panels may report other
// values through their Result (it is a std::any).
enum class UIResult : int32_t {
    None = 0,
    OK = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
};

}  // namespace Vantor
