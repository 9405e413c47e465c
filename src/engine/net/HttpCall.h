#pragma once
// One running HTTP transfer that a routine can wait for:
//
//   Routine Download(std::string url) {
//       HttpResult r = co_await HttpClient::Shared().Fetch(HttpRequest::Get(url));
//       if (r.Ok()) ...
//   }
//
// The routine resumes on the main thread, in the routine stage of the frame
// after the answer was delivered. Dropping the call before it finishes (the
// routine stopped, its host destroyed) cancels the transfer. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/HttpResult.h"

namespace Engine {

class HttpCall {
public:
    HttpCall() = default;
    HttpCall(HttpCall&& other) noexcept = default;
    HttpCall& operator=(HttpCall&& other) noexcept;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    // Cancels the transfer when it has not finished.
    ~HttpCall();

    // True once the result is in (also for a call that failed at once).
    bool Done() const { return state_ && state_->done; }
    // The result; meaningful once Done().
    const HttpResult& Result() const { return state_->result; }
    // Stops the transfer; the call never becomes Done.
    void Cancel();

    // Awaiting: resumes the routine once Done(), giving the result.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Routine::Handle routine);
    HttpResult await_resume();

private:
    friend class HttpClient;
    struct State {
        bool done = false;
        HttpResult result;
    };
    std::shared_ptr<State> state_;
    std::function<void()> cancel_;
};

}  // namespace Engine
