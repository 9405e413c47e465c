#pragma once
// Lets one reward through per `interval` seconds of the device clock.

#include <cstdint>

#include "kits/qel/BaseEventPopManager.h"

namespace Qel {

class EventWithCoolDown : public BaseEventPopManager {
public:
    EventWithCoolDown(PopRule popRule, int32_t interval)
        : BaseEventPopManager(std::move(popRule)), interval(interval) {}
    int32_t interval;
    int64_t lastTs = 0;

    std::string Judge() override;
    void Count(const CanShowResult& result) override;
};

}  // namespace Qel
