/*
 * Compares the device clock with the time of the last granted reward, which is held in this object
 * and not stored.
 */
#include "kits/qel/EventWithCoolDown.h"

#include "engine/core/DeviceClock.h"

namespace Qel {

std::string EventWithCoolDown::Judge() {
    const int64_t now = Engine::DeviceClock::NowSeconds();
    // The comparison is strict: after a reward at 100 with interval 30, 130 is still refused and
    // 131 passes.
    if (lastTs + interval < now) return {};
    return "block by time " + std::to_string(lastTs) + " " + std::to_string(interval) + " " + std::to_string(now);
}

void EventWithCoolDown::Count(const CanShowResult& result) {
    if (result.canShow) lastTs = Engine::DeviceClock::NowSeconds();
}

}  // namespace Qel
