/*
 * Drives one request through repeated attempts until a success or the last failure is reported.
 * Attempt sends, Failed either starts a wait that leads back to Attempt or gives up, and
 * `finished_` makes sure the outcome is reported once.
 */
#include "kits/plexa/HttpRetryManager.h"

#include "engine/core/Application.h"
#include "kits/plexa/HttpBase.h"

namespace Plexa {

std::shared_ptr<HttpRetryManager> HttpRetryManager::Create(Engine::Component& mono, HttpBean bean, int retryTimes,
                                                           double retryInterval, Success success, Failure fail) {
    std::shared_ptr<HttpRetryManager> m(new HttpRetryManager());
    m->mono = &mono;
    m->httpBean = std::move(bean);
    m->retryTimes = retryTimes;
    m->retryInterval = retryInterval;
    m->success = std::move(success);
    m->fail = std::move(fail);
    return m;
}

void HttpRetryManager::Start() { Attempt(); }

void HttpRetryManager::Attempt() {
    ++attempts_;
    // A request in flight holds only a weak handle, so if the owner lets the manager go, the
    // answer is ignored.
    std::weak_ptr<HttpRetryManager> weak = weak_from_this();
    HttpBase::Send(
        httpBean,
        [weak](const std::string& body) {
            std::shared_ptr<HttpRetryManager> self = weak.lock();
            if (!self || self->finished_) return;
            self->finished_ = true;
            if (self->success) self->success(body);
        },
        [weak](long code, const std::string& error) {
            if (std::shared_ptr<HttpRetryManager> self = weak.lock()) self->Failed(code, error);
        });
}

void HttpRetryManager::Failed(long code, const std::string& error) {
    if (finished_) return;
    last = {code, error};
    Engine::Component* host = mono.Get();
    // With `retryTimes` 2, failures one and two lower it to 1 and 0, and the third reports: three
    // attempts in all. If `mono` is gone, the failure is reported at once.
    if (retryTimes > 0 && host) {
        --retryTimes;
        Engine::Application::Current().Routines().Start(*host, RetryLater(shared_from_this()));
        return;
    }
    finished_ = true;
    if (fail) fail(-1, "retry time is limited " + std::to_string(last.code) + " " + last.error);
}

Engine::Routine HttpRetryManager::RetryLater(std::shared_ptr<HttpRetryManager> self) {
    co_await Engine::Wait::Seconds(self->retryInterval);
    self->Attempt();
}

}  // namespace Plexa
