#include "framework/utility/Utils.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace Vantor {

int Utils::RandomIndex(std::span<const int> area) {
    const std::int64_t sum = std::accumulate(area.begin(), area.end(), std::int64_t{0});
    // The engine's range takes ints; a larger total is capped at its limit.
    const int drawLimit = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    return IndexOfDraw(area, Engine::Random::Range(1, drawLimit));
}

int Utils::IndexOfDraw(std::span<const int> area, std::int64_t r) {
    std::int64_t high = 0;
    for (size_t i = 0; i < area.size(); ++i) {
        const std::int64_t low = high;
        high += area[i];
        if (low <= r && r < high) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Vantor
