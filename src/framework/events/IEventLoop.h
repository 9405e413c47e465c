#pragma once

#include <memory>
#include <typeindex>

#include "framework/events/BaseEvent.h"
#include "framework/events/EventHandler.h"

namespace Vantor {

// What scenes, scene objects and components offer for events.
class IEventOperation {
public:
    virtual ~IEventOperation() = default;
    virtual void AddEvent(std::type_index type, const EventHandler& handler) = 0;
    virtual void RemoveEvent(std::type_index type, const EventHandler& handler) = 0;
    // Delivers now to the handlers of the event's exact class.
    virtual void SendEvent(const std::shared_ptr<BaseEvent>& ev) = 0;
    // Queues for the end of the frame step. The queue takes its own lock, so
    // a loop may be posted to from any thread by whoever safely holds it;
    // other threads never hold the current scene (GI answers them nullptr)
    // and post through a scene object, which goes by the dispatcher.
    virtual void PostEvent(std::shared_ptr<BaseEvent> ev) = 0;

    // Typed conveniences.
    template <class E, class R>
    void AddEvent(R* receiver, void (R::*method)(E&)) {
        AddEvent(std::type_index(typeid(E)), EventHandler::Member(receiver, method));
    }
    template <class E, class R>
    void RemoveEvent(R* receiver, void (R::*method)(E&)) {
        RemoveEvent(std::type_index(typeid(E)), EventHandler::Member(receiver, method));
    }
    template <class E, class... Args>
    void SendEvent(Args&&... args) {
        SendEvent(std::static_pointer_cast<BaseEvent>(std::make_shared<E>(std::forward<Args>(args)...)));
    }
};

class IEventLoop : public IEventOperation {
public:
    // The oldest posted event, removed from the queue; nullptr when none.
    virtual std::shared_ptr<BaseEvent> GetEvent() = 0;
};

}  // namespace Vantor
