#pragma once
// Passes `rate` percent of the requests (a draw of 0 to 99 below the rate).

#include "kits/qel/BaseEventPopManager.h"

namespace Qel {

class EventWithRate : public BaseEventPopManager {
public:
    // `rate` is the rule's param, already checked to be a whole number.
    EventWithRate(PopRule popRule, int32_t rate) : BaseEventPopManager(std::move(popRule)), rate(rate) {}
    int32_t rate;

    std::string Judge() override;
    void Count(const CanShowResult&) override {}
};

}  // namespace Qel
