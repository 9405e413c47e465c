#pragma once
// Sends a request and, after each failed attempt while retries remain, the
// same request again `retryInterval` seconds later (a wait on `mono`). When
// none remain it reports code -1 with "retry time is limited " followed by
// the last code, a blank and the last error. Main thread only; keep the
// manager alive (shared) until it reports.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Routine.h"
#include "kits/plexa/HttpBean.h"

namespace Plexa {

class HttpRetryManager : public std::enable_shared_from_this<HttpRetryManager> {
public:
    using Success = std::function<void(const std::string& body)>;
    using Failure = std::function<void(int code, const std::string& message)>;

    static std::shared_ptr<HttpRetryManager> Create(Engine::Component& mono, HttpBean bean, int retryTimes,
                                                    double retryInterval, Success success, Failure fail);

    Engine::Ref<Engine::Component> mono;
    HttpBean httpBean;
    // Retries left.
    int retryTimes = 0;
    double retryInterval = 0;
    Success success;
    Failure fail;
    // The last failed attempt's code and error.
    struct Last {
        long code = 0;
        std::string error;
    } last;

    // The first attempt, now.
    void Start();
    // Attempts made so far.
    int Attempts() const { return attempts_; }
    bool Finished() const { return finished_; }

private:
    HttpRetryManager() = default;
    void Attempt();
    void Failed(long code, const std::string& error);
    static Engine::Routine RetryLater(std::shared_ptr<HttpRetryManager> self);

    int attempts_ = 0;
    bool finished_ = false;
};

}  // namespace Plexa
