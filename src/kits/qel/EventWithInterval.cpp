/*
 * Counts requests, not time: with interval 2, a reward is followed by two refusals, taking
 * coolDown from 2 to 0.
 */
#include "kits/qel/EventWithInterval.h"

#include <algorithm>

namespace Qel {

std::string EventWithInterval::Judge() {
    if (coolDown == 0) return {};
    return "block by interval " + std::to_string(coolDown);
}

void EventWithInterval::Count(const CanShowResult& result) {
    if (result.canShow) {
        // A negative interval becomes 0, because Judge passes only at exactly 0.
        coolDown = std::max(0, interval);
    } else {
        coolDown = std::max(0, coolDown - 1);
    }
}

}  // namespace Qel
