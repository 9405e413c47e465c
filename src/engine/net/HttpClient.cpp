#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr long kMaxRedirects = 10;
// The worker wakes at least this often even when nothing happens; every real
// event (new request, cancel, stop, socket activity, curl timer) wakes it sooner.
constexpr int kIdlePollMs = 1000;

// The static keeps the one result, so curl is set up once per process and a failure is logged
// again for each further client.
void InitCurlOnce() {
    // Must run before any other thread uses curl; the first client is made
    // on the main thread before its worker starts.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) Log::Error(std::string("http: curl_global_init failed: ") + curl_easy_strerror(result));
}

// Used on header names and values before they reach curl: a value such as "a\r\nX: b" would
// otherwise go out as two header lines.
bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

struct Job {
    HttpRequestId id;
    HttpRequest request;
};

struct Finished {
    HttpRequestId id;
    HttpResult result;
};

// One transfer on the worker: the easy handle and everything it points into.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    // curl reads this list during the transfer without copying it, so it is freed only after the
    // easy handle.
    curl_slist* headers = nullptr;
    // curl keeps a bare pointer to these bytes, so they must stay unchanged until the transfer
    // ends.
    std::string postBody;
    std::vector<std::uint8_t> received;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // The easy handle holds pointers to this object and its errorBuffer, so it must keep its
    // address; active owns it through a unique_ptr.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // An added handle must already be out of the multi handle here. Run removes it before erasing
    // the entry.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // The limit is tested before the bytes are stored. With maxBody 10 and 8 bytes received, a
    // chunk of 2 fits exactly, while a chunk of 3 makes 11 and ends the transfer with the first 8
    // bytes kept.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (self->received.size() + bytes > self->maxBody) {
            self->tooLarge = true;
            return 0;  // curl aborts the transfer with a write error
        }
        self->received.insert(self->received.end(), data, data + bytes);
        return bytes;
    }
};

}  // namespace

class HttpClient::Core {
public:
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Main thread.
    HttpRequestId Send(std::shared_ptr<Core> self, HttpRequest request, Callback onDone);
    void Cancel(HttpRequestId id);
    void CancelAll();
    void DropApp(uint64_t appSerial);
    std::size_t InFlight() const { return pending_.size(); }
    bool WaitForCompletion(std::chrono::milliseconds limit);
    bool WaitUntilAllFinished(std::chrono::milliseconds limit);

private:
    // Ties the delivery pump to one Application: it lives inside that
    // Application's dispatcher queue. If the Application is destroyed with
    // the pump still queued, the link dies armed and drops the app's requests.
    struct AppLink {
        std::weak_ptr<Core> core;
        uint64_t appSerial = 0;
        Dispatcher* dispatcher = nullptr;
        const Time* time = nullptr;  // the Application's; it outlives its dispatcher queue
        // True while dying would leave requests without a pump. Pump clears it when nothing is
        // pending for this Application, and the queued task when the Core is gone.
        bool armed = true;
        AppLink() = default;
        AppLink(const AppLink&) = delete;
        AppLink& operator=(const AppLink&) = delete;
        ~AppLink() {
            if (!armed) return;
            if (auto c = core.lock()) c->DropApp(appSerial);
        }
    };
    struct Pending {
        uint64_t appSerial = 0;
        int64_t sentFrame = 0;  // the Application's frame count when it was sent
        Callback callback;
    };

    void ArmPump(const std::shared_ptr<Core>& self, Application& app);
    static void Enqueue(std::shared_ptr<AppLink> link);
    void Pump(std::shared_ptr<AppLink> link);
    void TakeFinished();
    void PostCancel(HttpRequestId id);
    // Any thread: makes the worker look at its queues now.
    void Wake();

    // Worker thread.
    void Run();
    void StartTransfer(Job& job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active);
    void Complete(Transfer& transfer, CURLcode code);
    void Publish(HttpRequestId id, HttpResult result);

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<Job> incoming_;
    std::vector<HttpRequestId> cancels_;
    std::vector<Finished> finished_;
    bool stopping_ = false;

    // Main thread only.
    std::unordered_map<HttpRequestId, Pending> pending_;
    std::vector<Finished> ready_;  // taken from the worker, waiting for their Application's pump
    std::weak_ptr<AppLink> link_;
    HttpRequestId nextId_ = 1;

    CURLM* multi_ = nullptr;  // made before the worker, cleaned up after it
    std::thread worker_;      // last: starts once everything above exists
};

HttpClient::Core::Core() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("http: curl_multi_init failed; requests will fail");
    worker_ = std::thread([this] { Run(); });
}

// The order matters: stopping_ is set before the wake so the worker sees it, and the multi handle
// is cleaned up after the join because the worker uses it until Run returns. Results not yet
// delivered are discarded with the members.
HttpClient::Core::~Core() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
}

HttpRequestId HttpClient::Core::Send(std::shared_ptr<Core> self, HttpRequest request, Callback onDone) {
    Application* app = Application::TryCurrent();
    if (!app) {
        Log::Error("http: no running application to deliver the answer to; not sending " + HttpUrlForLog(request.url));
        return 0;
    }
    const HttpRequestId id = nextId_++;
    pending_.emplace(id, Pending{app->Serial(), app->GetTime().Frame(), std::move(onDone)});
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(Job{id, std::move(request)});
    }
    Wake();
    ArmPump(self, *app);
    return id;
}

void HttpClient::Core::ArmPump(const std::shared_ptr<Core>& self, Application& app) {
    if (auto link = link_.lock(); link && link->appSerial == app.Serial()) return;
    auto link = std::make_shared<AppLink>();
    link->core = self;
    link->appSerial = app.Serial();
    link->dispatcher = &app.MainThread();
    link->time = &app.GetTime();
    link_ = link;
    Enqueue(std::move(link));
}

void HttpClient::Core::Enqueue(std::shared_ptr<AppLink> link) {
    Dispatcher* dispatcher = link->dispatcher;
    dispatcher->Enqueue([link = std::move(link)]() mutable {
        // Take the link out of the queued task: from here on it is this run's
        // to re-queue or release, whatever happens to the task object.
        std::shared_ptr<AppLink> mine = std::move(link);
        if (!mine) return;
        if (auto core = mine->core.lock()) {
            core->Pump(std::move(mine));
        } else {
            mine->armed = false;
        }
    });
}

void HttpClient::Core::Pump(std::shared_ptr<AppLink> link) {
    TakeFinished();
    const uint64_t serial = link->appSerial;
    const int64_t frame = link->time->Frame();
    // Deliver in completion order; callbacks may send or cancel, so each
    // entry is looked up again right before its callback runs. An answer
    // that came back within the frame its request went out in (a refused
    // loopback connection can, before this stage runs) waits for the next
    // one: every answer lands in a later frame, however fast the network.
    std::vector<Finished> mine;
    std::vector<Finished> others;
    for (Finished& f : ready_) {
        auto it = pending_.find(f.id);
        if (it == pending_.end()) continue;  // cancelled: dropped
        const bool due = it->second.appSerial == serial && it->second.sentFrame < frame;
        (due ? mine : others).push_back(std::move(f));
    }
    ready_ = std::move(others);
    for (Finished& f : mine) {
        auto it = pending_.find(f.id);
        if (it == pending_.end()) continue;
        Callback callback = std::move(it->second.callback);
        pending_.erase(it);
        if (!callback) continue;
        try {
            callback(std::move(f.result));
        } catch (const std::exception& e) {
            Log::Error(std::string("http: completion callback failed: ") + e.what());
        } catch (...) {
            Log::Error("http: completion callback failed");
        }
    }
    const bool more = std::any_of(pending_.begin(), pending_.end(),
                                  [&](const auto& entry) { return entry.second.appSerial == serial; });
    if (more) {
        Enqueue(std::move(link));
    } else {
        link->armed = false;
    }
}

void HttpClient::Core::TakeFinished() {
    std::lock_guard lock(mutex_);
    for (Finished& f : finished_) ready_.push_back(std::move(f));
    finished_.clear();
}

// Removing the pending entry is what keeps the callback from running; the worker is told only to
// stop the transfer early. A result already in finished_ is discarded by a later Pump, and an
// unknown or delivered id returns at once.
void HttpClient::Core::Cancel(HttpRequestId id) {
    if (pending_.erase(id) == 0) return;
    std::erase_if(ready_, [id](const Finished& f) { return f.id == id; });
    PostCancel(id);
}

void HttpClient::Core::CancelAll() {
    // Ids are copied first because Cancel erases from pending_, which would invalidate the running
    // iteration.
    std::vector<HttpRequestId> ids;
    for (const auto& entry : pending_) ids.push_back(entry.first);
    for (HttpRequestId id : ids) Cancel(id);
}

void HttpClient::Core::DropApp(uint64_t appSerial) {
    std::vector<HttpRequestId> ids;
    for (const auto& entry : pending_) {
        if (entry.second.appSerial == appSerial) ids.push_back(entry.first);
    }
    for (HttpRequestId id : ids) Cancel(id);
}

void HttpClient::Core::PostCancel(HttpRequestId id) {
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    Wake();
}

void HttpClient::Core::Wake() {
    if (multi_) {
        // A wake-up sent while the worker is not polling makes its next poll return at once, so
        // none is lost.
        curl_multi_wakeup(multi_);
    } else {
        // Without curl the worker only waits on this (see Run).
        finishedChanged_.notify_all();
    }
}

bool HttpClient::Core::WaitForCompletion(std::chrono::milliseconds limit) {
    if (!ready_.empty()) return true;
    std::unique_lock lock(mutex_);
    return finishedChanged_.wait_for(lock, limit, [this] { return !finished_.empty(); });
}

bool HttpClient::Core::WaitUntilAllFinished(std::chrono::milliseconds limit) {
    // One fixed deadline covers all turns of the loop, so several results arriving in turn do not
    // stretch the limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        TakeFinished();
        // Results of cancelled requests may still sit in ready_; only the pending count.
        const auto finished = std::count_if(ready_.begin(), ready_.end(),
                                            [this](const Finished& f) { return pending_.count(f.id) > 0; });
        // Nothing pending gives 0 >= 0 and returns at once; with 3 pending and 2 in ready_ it
        // waits for the next result.
        if (static_cast<std::size_t>(finished) >= pending_.size()) return true;
        std::unique_lock lock(mutex_);
        if (!finishedChanged_.wait_until(lock, deadline, [this] { return !finished_.empty(); })) return false;
    }
}

void HttpClient::Core::Publish(HttpRequestId id, HttpResult result) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(Finished{id, std::move(result)});
    }
    finishedChanged_.notify_all();
}

void HttpClient::Core::Run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<Job> jobs;
    std::vector<HttpRequestId> cancels;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short. Both local vectors are empty here, so the shared
            // queues start fresh.
            jobs.swap(incoming_);
            cancels.swap(cancels_);
        }
        for (Job& job : jobs) StartTransfer(job, active);
        jobs.clear();
        // After starting: a request cancelled right after it was sent arrives
        // in the same batch as its job.
        for (HttpRequestId id : cancels) {
            auto it = std::find_if(active.begin(), active.end(), [id](const auto& entry) { return entry.second->id == id; });
            if (it == active.end()) continue;
            // Removal comes first because erasing the entry runs ~Transfer, which cleans up the
            // easy handle.
            curl_multi_remove_handle(multi_, it->first);
            active.erase(it);
        }
        cancels.clear();
        if (!multi_) {
            // Every job has failed already; wait for more work or the stop.
            std::unique_lock lock(mutex_);
            finishedChanged_.wait_for(lock, std::chrono::milliseconds(kIdlePollMs),
                                      [this] { return stopping_ || !incoming_.empty() || !cancels_.empty(); });
            continue;
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out now, since msg is no longer valid once the handle is removed.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            curl_multi_remove_handle(multi_, easy);
            Complete(*it->second, code);
            active.erase(it);
        }
        // Sleeps until socket activity, curl's next timer, a wake-up or the idle limit.
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    // The handles must leave multi_ before active destroys them and before ~Core cleans up multi_.
    for (auto& entry : active) curl_multi_remove_handle(multi_, entry.first);
}

// A failure caught here is published as a result, so the callback still runs through the pump like
// any other. Transfer owns whatever was set up by then and frees it on return.
void HttpClient::Core::StartTransfer(Job& job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active) {
    HttpRequest& request = job.request;
    auto fail = [&](std::string reason) {
        HttpResult result;
        result.error = std::move(reason);
        Publish(job.id, std::move(result));
    };
    if (!multi_) return fail("HTTP transport is not available");
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
            return fail("invalid request header: empty name or a line break");
        }
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->maxBody = request.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return fail("could not create a transfer");
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ClawMiner");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (request.timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (request.method == HttpMethod::Post) {
        transfer->postBody = std::move(request.body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        // No "Expect: 100-continue" round trip before larger bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers) {
        // curl sends "Name;" as a header with an empty value, whereas "Name:" would remove the
        // header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A failed append returns null and leaves the old list intact, so headers still owns it
        // for cleanup.
        curl_slist* grown = curl_slist_append(transfer->headers, line.c_str());
        if (!grown) return fail("out of memory for request headers");
        transfer->headers = grown;
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK) {
        return fail(std::string("could not start the transfer: ") + curl_multi_strerror(added));
    }
    active.emplace(easy, std::move(transfer));
}

void HttpClient::Core::Complete(Transfer& transfer, CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    // Tested first, because the abort from Write also arrives as a curl error. An answer such as
    // 404 keeps its body and gets the error "HTTP 404".
    if (transfer.tooLarge) {
        result.error = "response body larger than " + std::to_string(transfer.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (result.status >= 400) {
        result.error = "HTTP " + std::to_string(result.status);
    }
    result.body = std::move(transfer.received);
    Publish(transfer.id, std::move(result));
}

HttpClient::HttpClient() : core_(std::make_shared<Core>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback onDone) {
    return core_->Send(core_, std::move(request), std::move(onDone));
}

HttpCall HttpClient::Fetch(HttpRequest request) {
    HttpCall call;
    call.state_ = std::make_shared<HttpCall::State>();
    // The callback and the call share State, so the HttpCall can be moved or dropped while the
    // transfer runs.
    const HttpRequestId id = Send(std::move(request), [state = call.state_](HttpResult result) {
        state->result = std::move(result);
        state->done = true;
    });
    if (id == 0) {
        call.state_->result.error = "no running application";
        call.state_->done = true;
        return call;
    }
    // Weak, so a call that outlives the client cancels nothing instead of keeping the Core alive.
    call.cancel_ = [core = std::weak_ptr<Core>(core_), id] {
        if (auto c = core.lock()) c->Cancel(id);
    };
    return call;
}

void HttpClient::Cancel(HttpRequestId id) { core_->Cancel(id); }

void HttpClient::CancelAll() { core_->CancelAll(); }

std::size_t HttpClient::InFlight() const { return core_->InFlight(); }

bool HttpClient::WaitForCompletion(std::chrono::milliseconds limit) { return core_->WaitForCompletion(limit); }

bool HttpClient::WaitUntilAllFinished(std::chrono::milliseconds limit) { return core_->WaitUntilAllFinished(limit); }

}  // namespace Engine
