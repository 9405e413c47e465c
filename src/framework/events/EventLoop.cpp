#include "framework/events/EventLoop.h"

#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {

void EventLoop::AddEvent(std::type_index type, const EventHandler& handler) {
    m_funArr[type].push_back(handler);
}

void EventLoop::RemoveEvent(std::type_index type, const EventHandler& handler) {
    auto it = m_funArr.find(type);
    if (it == m_funArr.end()) return;
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == handler) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (list.empty()) m_funArr.erase(it);
}

void EventLoop::SendEvent(const std::shared_ptr<BaseEvent>& ev) {
    if (!ev) return;
    auto it = m_funArr.find(std::type_index(typeid(*ev)));
    if (it == m_funArr.end()) return;
    const std::vector<EventHandler> snapshot = it->second;
    for (const EventHandler& handler : snapshot) {
        try {
            handler(*ev);
        } catch (const VantorFrameworkException&) {
            throw;
        } catch (...) {
            throw VantorFrameworkException("SendEvent Exception", std::current_exception());
        }
    }
}

void EventLoop::PostEvent(std::shared_ptr<BaseEvent> ev) {
    size_t size;
    {
        std::lock_guard lock(queueLock_);
        queEvent.push_back(std::move(ev));
        size = queEvent.size();
    }
    // Logged outside the lock: the log helper is main-thread code.
    if (size >= 100) VantorFrameworkLog::Warning("EventQue is Full");
}

std::shared_ptr<BaseEvent> EventLoop::GetEvent() {
    std::lock_guard lock(queueLock_);
    if (queEvent.empty()) return nullptr;
    std::shared_ptr<BaseEvent> ev = std::move(queEvent.front());
    queEvent.pop_front();
    return ev;
}

size_t EventLoop::QueuedCount() const {
    std::lock_guard lock(queueLock_);
    return queEvent.size();
}

}  // namespace Vantor
