#pragma once
// A handler of events with an identity, so the same handler can be found
// again for removal: a receiver and a member function compare equal to the
// same pair made again (like a delegate); a plain callable is identified by
// the token it was given when wrapped, so keep the EventHandler to remove it.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/events/BaseEvent.h"

namespace Vantor {

class EventHandler {
public:
    EventHandler() = default;

    // `method` of `receiver`, called with the event cast to E (delivery is by
    // exact class, so the cast always matches the registered class).
    template <class R, class E>
    static EventHandler Member(R* receiver, void (R::*method)(E&)) {
        static_assert(std::is_base_of_v<BaseEvent, E>);
        EventHandler h;
        h.call_ = [receiver, method](BaseEvent& ev) { (receiver->*method)(static_cast<E&>(ev)); };
        h.receiver_ = receiver;
        h.receiverType_ = &typeid(R);
        static_assert(sizeof(method) <= sizeof(h.method_));
        std::memcpy(h.method_, &method, sizeof(method));
        h.methodName_ = typeid(method).name();
        return h;
    }

    // Any callable; its identity is a fresh token.
    static EventHandler Function(std::function<void(BaseEvent&)> fn, std::string description = "lambda");

    // A callable taking the derived event.
    template <class E, class F>
    static EventHandler For(F&& fn, std::string description = "lambda") {
        return Function([f = std::forward<F>(fn)](BaseEvent& ev) { f(static_cast<E&>(ev)); }, std::move(description));
    }

    void operator()(BaseEvent& ev) const { call_(ev); }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const EventHandler& other) const;

    // For diagnostics: the receiver's class and the method.
    std::string ReceiverTypeName() const;
    std::string MethodName() const;

private:
    std::function<void(BaseEvent&)> call_;
    const void* receiver_ = nullptr;
    const std::type_info* receiverType_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    std::string methodName_;
    uint64_t token_ = 0;
};

}  // namespace Vantor
