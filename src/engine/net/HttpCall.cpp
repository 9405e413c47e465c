#include "engine/net/HttpCall.h"

#include <utility>

namespace Engine {

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
    if (this != &other) {
        Cancel();
        state_ = std::move(other.state_);
        cancel_ = std::move(other.cancel_);
    }
    return *this;
}

HttpCall::~HttpCall() { Cancel(); }

void HttpCall::Cancel() {
    if (state_ && !state_->done && cancel_) cancel_();
    cancel_ = nullptr;
}

void HttpCall::await_suspend(Routine::Handle routine) {
    // The answer is delivered by the main-thread dispatcher, so the flag is
    // only ever written and read on the main thread.
    Wait::Until until([state = state_] { return state->done; });
    until.await_suspend(routine);
}

HttpResult HttpCall::await_resume() { return std::move(state_->result); }

}  // namespace Engine
