/*
 * Stores handlers by event class and lets that storage change while a delivery is walking it.
 * AddEvent and RemoveEvent go through Writable, which retires a walked list and edits a copy; the
 * end of the last walk comes back through EndStaleWalk, which frees the retired list. Posted
 * events wait in a separate locked queue until GetEvent takes them out, and nothing here delivers
 * them.
 */
#include "framework/events/EventLoop.h"

#include <algorithm>

#include "framework/VantorFrameworkLog.h"

namespace Vantor {

EventLoop::~EventLoop() {
    // A handler that destroys its own loop is still being called: hand each
    // walked list to its walk, which frees it when it ends.
    for (auto& [type, entry] : m_funArr) {
        // Releasing the pointer keeps the map's destruction from freeing a list that SendEvent
        // still reads; lists without walkers are freed with the map.
        auto orphan = [](std::unique_ptr<HandlerList>& list) {
            if (list && list->walkers > 0) {
                list->stale = list->orphaned = true;
                (void)list.release();
            }
        };
        orphan(entry.current);
        for (auto& list : entry.retired) orphan(list);
    }
}

EventLoop::Entry* EventLoop::FindOther(const std::type_info& type) {
    auto it = m_funArr.find(std::type_index(type));
    if (it == m_funArr.end()) return nullptr;
    // A miss leaves the cached pair as it was. The entry pointer stays valid because map nodes do
    // not move, and EraseIfIdle clears it before erasing.
    lastType_ = &type;
    lastEntry_ = &it->second;
    return lastEntry_;
}

EventLoop::HandlerList& EventLoop::Writable(Entry& entry) {
    // If A runs from the list A, B and adds C, the walk goes on over A, B while the new current
    // list holds A, B, C.
    if (entry.current->walkers > 0) {
        auto fresh = std::make_unique<HandlerList>();
        fresh->handlers = entry.current->handlers;
        entry.current->stale = true;
        entry.retired.push_back(std::move(entry.current));
        entry.current = std::move(fresh);
    }
    return *entry.current;
}

void EventLoop::EraseIfIdle(EntryMap::iterator it) {
    Entry& entry = it->second;
    if (!entry.current->handlers.empty() || entry.current->walkers > 0 || !entry.retired.empty()) return;
    if (lastEntry_ == &entry) {
        lastType_ = nullptr;
        lastEntry_ = nullptr;
    }
    m_funArr.erase(it);
}

void EventLoop::AddEvent(std::type_index type, const EventHandler& handler) {
    Entry& entry = m_funArr[type];
    if (!entry.current) entry.current = std::make_unique<HandlerList>();
    Writable(entry).handlers.push_back(handler);
}

void EventLoop::RemoveEvent(std::type_index type, const EventHandler& handler) {
    auto it = m_funArr.find(type);
    if (it == m_funArr.end()) return;
    Entry& entry = it->second;
    const auto& list = entry.current->handlers;
    auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last == list.rend()) return;
    // Turns the reverse position into a forward index: a match at index 2 of 4 gives 3 - 1 = 2. An
    // index is used because Writable may switch to a copy, where an iterator would still point
    // into the old list.
    const auto index = static_cast<std::ptrdiff_t>(list.rend() - last) - 1;
    std::vector<EventHandler>& handlers = Writable(entry).handlers;
    handlers.erase(handlers.begin() + index);
    EraseIfIdle(it);
}

void EventLoop::EndStaleWalk(EventLoop* loop, Entry* entry, HandlerList* list, const std::type_info& type) {
    // Must be tested first: for an orphaned list, loop and entry are already destroyed.
    if (list->orphaned) {
        delete list;
        return;
    }
    auto& retired = entry->retired;
    retired.erase(std::find_if(retired.begin(), retired.end(), [list](const auto& r) { return r.get() == list; }));
    // A removal during the walk could not drop the entry while a retired list remained, so that is
    // tried again here.
    if (entry->current->handlers.empty()) {
        if (auto it = loop->m_funArr.find(std::type_index(type)); it != loop->m_funArr.end()) loop->EraseIfIdle(it);
    }
}

// Call it from a catch block only, where std::current_exception still holds the handler's error.
void EventLoop::ThrowWrapped() { throw VantorFrameworkException("SendEvent Exception", std::current_exception()); }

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

std::map<std::type_index, std::vector<EventHandler>> EventLoop::Handlers() const {
    std::map<std::type_index, std::vector<EventHandler>> out;
    for (const auto& [type, entry] : m_funArr) {
        // An entry can be empty for a while, when its last handler was removed during a walk.
        if (!entry.current->handlers.empty()) out.emplace(type, entry.current->handlers);
    }
    return out;
}

size_t EventLoop::QueuedCount() const {
    std::lock_guard lock(queueLock_);
    return queEvent.size();
}

}  // namespace Vantor
