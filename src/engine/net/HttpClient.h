#pragma once
// HTTP over libcurl. Transfers run on one worker thread (a curl multi handle);
// answers are always delivered on the main thread, by the dispatcher of the
// Application that was current when the request was sent, in a later frame.
//
// Contract:
// - Send, Fetch, Cancel, CancelAll, InFlight, WaitForCompletion and
//   WaitUntilAllFinished are main thread only. Callbacks run on the main thread and may send or cancel.
// - TLS uses the transport's defaults: peers and host names are verified.
//   Redirects are followed (at most 10), to http and https only.
// - When the Application that sent a request is destroyed, its transfers are
//   cancelled and their callbacks are dropped without running. A cancelled
//   request never calls back.
// - Destroying the client cancels everything and joins the worker.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace Engine {

// Names one sent request; 0 is none.
using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    using Callback = std::function<void(HttpResult)>;

    // Starts the worker thread.
    HttpClient();
    // Cancels every transfer and joins the worker; no callback runs after.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client.
    static HttpClient& Shared();

    // Starts the transfer. `onDone` runs once with the result, on the main
    // thread. Without a current Application nothing is sent, the error is
    // logged and 0 is returned.
    HttpRequestId Send(HttpRequest request, Callback onDone);
    // Starts the transfer and returns it as something a routine can co_await.
    // Without a current Application the call is Done at once with an error.
    HttpCall Fetch(HttpRequest request);

    // Stops a transfer; its callback will not run. Unknown ids are ignored.
    void Cancel(HttpRequestId id);
    // Stops every transfer of every Application.
    void CancelAll();
    // Requests whose callback has not run yet.
    std::size_t InFlight() const;

    // Blocks until some finished transfer waits for delivery, or `limit`
    // passes; true when one waits. Lets headless drivers and tests step a
    // frame only when there is something to deliver, instead of spinning.
    bool WaitForCompletion(std::chrono::milliseconds limit);
    // Blocks until every request sent so far has finished (its answer waits
    // for delivery) or `limit` passes; true when all have. A headless run on
    // the fixed clock calls it before each frame, so every answer arrives in
    // the frame after its request, however fast the network is.
    bool WaitUntilAllFinished(std::chrono::milliseconds limit);

private:
    class Core;
    std::shared_ptr<Core> core_;
};

}  // namespace Engine
