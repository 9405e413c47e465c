#pragma once
// Event handlers by exact event class, and the queue of posted events.
//
// Rules: handlers run in registration order; a delivery calls the list as it
// was when the delivery started, so handlers added or removed by a handler
// count from the next delivery. RemoveEvent drops the last registration of
// the same handler. Posting takes the loop's lock (any thread); everything
// else is main thread only.
//
// The list a delivery calls is not copied: a delivery walks the live list
// and marks it as walked; a change while it is walked (a handler adding or
// removing one) copies the list first and changes the copy, which the next
// delivery walks, while the walked one stays as it was until its last walk
// ends. A delivery therefore costs nothing extra unless a handler changes
// the list, and a loop destroyed by one of its own handlers leaves the walk
// its list.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "framework/VantorFrameworkException.h"
#include "framework/events/IEventLoop.h"

namespace Vantor {

class EventLoop : public IEventLoop {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    ~EventLoop() override;

    void AddEvent(std::type_index type, const EventHandler& handler) override;
    void RemoveEvent(std::type_index type, const EventHandler& handler) override;
    // Throws the handler's VantorFrameworkException unchanged, or wraps any
    // other error in VantorFrameworkException("SendEvent Exception").
    // Inline: it is the hot path of every event.
    void SendEvent(const std::shared_ptr<BaseEvent>& ev) final;
    void PostEvent(std::shared_ptr<BaseEvent> ev) override;
    std::shared_ptr<BaseEvent> GetEvent() override;

    // Diagnostics: the handlers of each event class that has any, in a
    // stable order (a copy).
    std::map<std::type_index, std::vector<EventHandler>> Handlers() const;
    size_t QueuedCount() const;

private:
    // The handlers of one event class as one delivery sees them.
    struct HandlerList {
        std::vector<EventHandler> handlers;
        int walkers = 0;        // deliveries walking this list now
        bool stale = false;     // replaced (or orphaned) while walked: its last walk cleans up
        bool orphaned = false;  // its loop is gone: the last walk frees it
    };
    struct Entry {
        std::unique_ptr<HandlerList> current;
        // Lists replaced while they were walked; each goes when its last walk ends.
        std::vector<std::unique_ptr<HandlerList>> retired;
    };
    using EntryMap = std::map<std::type_index, Entry>;

    // The entry of `type` when it is not the one delivered last.
    Entry* FindOther(const std::type_info& type);
    // The current list of `entry`, copied first when a delivery walks it.
    static HandlerList& Writable(Entry& entry);
    // The end of the last walk of a stale list. Static: the loop may be gone.
    static void EndStaleWalk(EventLoop* loop, Entry* entry, HandlerList* list, const std::type_info& type);
    [[noreturn]] static void ThrowWrapped();
    // Drops the entry once it has no handler and no delivery walks its lists.
    void EraseIfIdle(EntryMap::iterator it);

    std::deque<std::shared_ptr<BaseEvent>> queEvent;
    EntryMap m_funArr;
    // The entry of the class delivered last: most deliveries repeat a class,
    // and a pointer compare is cheaper than the map's name compares.
    const std::type_info* lastType_ = nullptr;
    Entry* lastEntry_ = nullptr;
    mutable std::mutex queueLock_;
};

inline void EventLoop::SendEvent(const std::shared_ptr<BaseEvent>& ev) {
    if (!ev) return;
    const std::type_info& type = typeid(*ev);
    Entry* entry = &type == lastType_ ? lastEntry_ : FindOther(type);
    if (!entry) return;
    HandlerList* list = entry->current.get();
    const size_t count = list->handlers.size();
    ++list->walkers;
    struct Walk {
        EventLoop* loop;
        Entry* entry;
        HandlerList* list;
        const std::type_info& type;
        ~Walk() {
            if (--list->walkers == 0 && list->stale) EndStaleWalk(loop, entry, list, type);
        }
    } walk{this, entry, list, type};
    try {
        for (size_t i = 0; i < count; ++i) list->handlers[i](*ev);
    } catch (const VantorFrameworkException&) {
        throw;
    } catch (...) {
        ThrowWrapped();
    }
}

}  // namespace Vantor
