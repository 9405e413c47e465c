#pragma once
// The economy's events, sent with the current scene's SendEvent.

#include <cstdint>
#include <string>
#include <utility>

#include "framework/events/BaseEvent.h"

namespace Brisa {

struct PPDLREvent {
    // A balance of `currency` changed: every balance view refreshes.
    struct RefreshCashProgress : Vantor::BaseEvent {
        explicit RefreshCashProgress(std::string c = {}) : currency(std::move(c)) {}
        std::string currency;
    };
    // Part of the vocabulary; nothing sends it.
    struct CutDownTime : Vantor::BaseEvent {
        explicit CutDownTime(int32_t left = 0) : leftTime(left) {}
        int32_t leftTime;
    };
    // The mail-binding panel closed: cash-out items refresh.
    struct RefreshPPItemState : Vantor::BaseEvent {};
};

}  // namespace Brisa
