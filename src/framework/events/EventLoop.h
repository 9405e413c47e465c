#pragma once
// Event handlers by exact event class, and the queue of posted events.
//
// Rules: handlers run in registration order; a delivery calls a copy of the
// list taken when it starts, so handlers added or removed by a handler count
// from the next delivery. RemoveEvent drops the last registration of the same
// handler. Posting takes the loop's lock (any thread); everything else is
// main thread only.

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "framework/events/IEventLoop.h"

namespace Vantor {

class EventLoop : public IEventLoop {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    void AddEvent(std::type_index type, const EventHandler& handler) override;
    void RemoveEvent(std::type_index type, const EventHandler& handler) override;
    // Throws the handler's VantorFrameworkException unchanged, or wraps any
    // other error in VantorFrameworkException("SendEvent Exception").
    void SendEvent(const std::shared_ptr<BaseEvent>& ev) override;
    void PostEvent(std::shared_ptr<BaseEvent> ev) override;
    std::shared_ptr<BaseEvent> GetEvent() override;

    // Diagnostics: event classes with handlers, in a stable order.
    const std::map<std::type_index, std::vector<EventHandler>>& Handlers() const { return m_funArr; }
    size_t QueuedCount() const;

private:
    std::deque<std::shared_ptr<BaseEvent>> queEvent;
    std::map<std::type_index, std::vector<EventHandler>> m_funArr;
    mutable std::mutex queueLock_;
};

}  // namespace Vantor
