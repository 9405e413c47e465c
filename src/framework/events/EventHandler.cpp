/*
 * Gives handlers the identity and the readable names that diagnostics print. A wrapped callable is
 * matched by a token drawn from one shared counter, a member function by its receiver, class and
 * method bytes.
 */
#include "framework/events/EventHandler.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Vantor {
namespace {

// Starts at 1, since token 0 marks a handler without a callable's token.
std::atomic<uint64_t> g_nextToken{1};

std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && out ? out : name;
    // The demangler's result comes from malloc; free also accepts null.
    std::free(out);
    return text;
}

}  // namespace

EventHandler EventHandler::Function(std::function<void(BaseEvent&)> fn, std::string description) {
    EventHandler h;
    h.call_ = std::move(fn);
    h.token_ = g_nextToken.fetch_add(1);
    h.methodName_ = std::move(description);
    return h;
}

bool EventHandler::operator==(const EventHandler& other) const {
    // Token 7 against 0 is unequal, so a callable never matches a member handler.
    if (token_ || other.token_) return token_ == other.token_;
    return receiver_ == other.receiver_ && receiverType_ && other.receiverType_ &&
           *receiverType_ == *other.receiverType_ && std::memcmp(method_, other.method_, sizeof(method_)) == 0;
}

std::string EventHandler::ReceiverTypeName() const {
    return receiverType_ ? Demangle(receiverType_->name()) : std::string("(none)");
}

std::string EventHandler::MethodName() const {
    return token_ ? methodName_ : Demangle(methodName_.c_str());
}

}  // namespace Vantor
