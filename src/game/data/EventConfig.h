#pragma once
// The claw game's events. Each is sent with the current scene's SendEvent and
// reaches the handlers of its exact class before the sender goes on.

#include <any>

#include "framework/events/BaseEvent.h"

struct EventConfig {
    // The level number changed, or a level finished its set-up.
    struct RefreshLevelEvent : Vantor::BaseEvent {};
    struct RefreshHookCountEvent : Vantor::BaseEvent {};
    struct RefreshMoneyEvent : Vantor::BaseEvent {};
    struct RefreshPropEvent : Vantor::BaseEvent {};
    struct RefreshLucklySpinCountEvent : Vantor::BaseEvent {};
    // No ore or no hook is left: the level ends (handled once per level).
    struct GameWinEvent : Vantor::BaseEvent {};
    // Defined for the event vocabulary; nothing sends it.
    struct DieEvent : Vantor::BaseEvent {
        explicit DieEvent(std::any c = {}) : content(std::move(c)) {}
        std::any content;
    };
};
