#pragma once
// Lets one reward through, then refuses the next `interval` requests of the
// event. The counter stops at 0: a refusal while it is 0 (say "block by
// value") must not block the event for the rest of the run.

#include "kits/qel/BaseEventPopManager.h"

namespace Qel {

class EventWithInterval : public BaseEventPopManager {
public:
    EventWithInterval(PopRule popRule, int32_t interval)
        : BaseEventPopManager(std::move(popRule)), interval(interval) {}
    int32_t interval;
    int32_t coolDown = 0;

    std::string Judge() override;
    void Count(const CanShowResult& result) override;
};

}  // namespace Qel
