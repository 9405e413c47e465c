#pragma once

namespace Vantor {

// Base of every event. Events are delivered by their exact class.
class BaseEvent {
public:
    virtual ~BaseEvent() = default;
};

// The framework's own sample event.
class TestGlobalEvent : public BaseEvent {};

}  // namespace Vantor
