/*
 * Copies a bean into an engine request, sends it, and routes the result to one of two optional
 * callbacks.
 */
#include "kits/plexa/HttpBase.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace Plexa {

void HttpBase::Send(const HttpBean& bean, Success onSuccess, Failure onFailure) {
    Engine::HttpRequest request;
    // POST and POSTJSON both become Post; they differ only in the header added below.
    request.method = bean.method == HttpMethod::GET ? Engine::HttpMethod::Get : Engine::HttpMethod::Post;
    request.url = bean.url;
    request.body = bean.rawbody;
    request.headers = bean.headers;
    if (bean.method == HttpMethod::POSTJSON) request.headers.emplace_back("Content-Type", kJsonContentType);
    // Seconds become whole milliseconds: 2.5 gives 2500, and a fraction below one millisecond is
    // cut off.
    request.timeout = std::chrono::milliseconds(static_cast<long long>(bean.timeout * 1000));
    Engine::HttpClient::Shared().Send(std::move(request), [onSuccess, onFailure](Engine::HttpResult result) {
        if (result.Ok()) {
            if (onSuccess) onSuccess(result.Text());
            return;
        }
        Engine::Log::Info("zo: http request failed");
        Engine::Log::Info("zo:" + result.error);
        if (onFailure) onFailure(result.status, result.error);
    });
}

}  // namespace Plexa
