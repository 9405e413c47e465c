#pragma once
// How the ads kit sends one request: over the engine's HTTP client, the
// answer coming back on the main thread. A failure (no answer, or a status
// of 400 or more) logs "zo: http request failed" and "zo:" with the reason,
// then reports the status (0 without an answer) and the reason; a success
// reports the body. Main thread only.

#include <functional>
#include <string>

#include "kits/plexa/HttpBean.h"

namespace Plexa {

class HttpBase {
public:
    using Success = std::function<void(const std::string& body)>;
    using Failure = std::function<void(long code, const std::string& error)>;

    // The content type a POSTJSON request carries.
    static constexpr const char* kJsonContentType = "application/json;charset=utf-8";

    static void Send(const HttpBean& bean, Success onSuccess, Failure onFailure);
};

}  // namespace Plexa
