/*
 * Serves the reward endpoints over HTTP or HTTPS. Open loads the economy and the store and
 * publishes the service, Bind installs the handlers and takes the port, Start runs the accept loop
 * on its own thread, and Stop takes the server down. Bind must come before Start; Open may come
 * first or run on the thread through StartInBackground. A request passes the pre-routing check,
 * then its path's handler calls the service, and Answer writes the reply. The threads share the
 * service through an atomic pointer, which is null until Open has finished.
 */
#include "server/RewardHttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "server/NumberText.h"

namespace RewardServer {
namespace {

struct Endpoint {
    const char* path;
    const char* method;
    size_t bodyLimit;
};

// Route picks these entries by index, so a new or moved line must be matched there.
constexpr Endpoint kEndpoints[] = {
    {"/mulitConfigV2_1", "POST", RewardService::kKitBodyLimit},
    {"/submitV2_1", "POST", RewardService::kKitBodyLimit},
    {"/timestamp", "GET", 0},
    {"/logstores/sdklog/track", "POST", RewardService::kTrackBodyLimit},
};

// Bodies up to this many times an endpoint's cap are still read before the refusal.
constexpr size_t kUnreadFactor = 4;

const Endpoint* FindEndpoint(const std::string& path) {
    for (const Endpoint& e : kEndpoints) {
        if (path == e.path) return &e;
    }
    return nullptr;
}

// A path as it may appear in a log line: short, without control characters.
std::string PrintablePath(const std::string& path) {
    std::string out;
    for (char c : path.substr(0, 120)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (path.size() > 120) out += "...";
    return out;
}

void LogRefusal(const httplib::Request& req, int status, const std::string& problem) {
    Engine::Log::Warning("reward server: " + PrintablePath(req.method) + " " + PrintablePath(req.path) + " -> " +
                         std::to_string(status) + ": " + problem);
}

void Answer(const httplib::Request& req, httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
    if (reply.status >= 400) LogRefusal(req, reply.status, reply.problem);
}

std::optional<std::string> Header(const httplib::Request& req, const char* name) {
    if (!req.has_header(name)) return std::nullopt;
    return req.get_header_value(name);
}

}  // namespace

RewardHttpServer::RewardHttpServer(ServerSettings settings) : settings_(std::move(settings)) {}

RewardHttpServer::~RewardHttpServer() { Stop(); }

void RewardHttpServer::Open() {
    const std::filesystem::path economyFile =
        settings_.economyFile.empty() ? EconomyConfig::SamplePath() : settings_.economyFile;
    economy_ = std::make_unique<EconomyConfig>(EconomyConfig::Load(economyFile));
    if (!Engine::Files::MakeDirectories(settings_.dataDir)) {
        throw std::runtime_error("cannot create the data folder " + settings_.dataDir.string());
    }
    try {
        store_ = SqliteRewardStore::Open(settings_.dataDir / SqliteRewardStore::kFileName,
                                         SqliteRewardStore::OpenMode::CreateIfMissing);
    } catch (const StoreError& e) {
        throw std::runtime_error(e.what());
    }
    serviceOwner_ = std::make_unique<RewardService>(*economy_, *store_, settings_.secret);
    // Published last and with release order, so a thread that loads it with acquire sees a
    // finished service. If a step above throws on the first Open, the pointer stays null and
    // requests get 503.
    service_.store(serviceOwner_.get(), std::memory_order_release);
}

void RewardHttpServer::Bind() {
    const bool tls = !settings_.tlsCert.empty() || !settings_.tlsKey.empty();
    if (tls) {
        if (settings_.tlsCert.empty() || settings_.tlsKey.empty()) {
            throw std::runtime_error("--tls-cert and --tls-key go together");
        }
        auto ssl = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(), settings_.tlsKey.c_str());
        if (!ssl->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
        http_ = std::move(ssl);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    Route();
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which
    // would let a second server share a port that is in use.
    http_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A pool of zero threads would accept connections and answer none.
    const size_t threads = settings_.threads > 0 ? settings_.threads : 1;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Port 0 lets the system choose a free port, which port_ then holds; a failed bind gives -1 in
    // both branches.
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.host);
    } else {
        port_ = http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0) {
        const std::string where = settings_.host + ":" + std::to_string(settings_.port);
        http_.reset();
        port_ = 0;
        throw std::runtime_error("cannot listen on " + where + ": the address is in use or not available");
    }
}

void RewardHttpServer::Route() {
    httplib::Server& http = *http_;
    http.set_payload_max_length(kUnreadFactor * RewardService::kTrackBodyLimit);
    // Answers are small: without this, delayed acknowledgements hold each one ~40 ms.
    http.set_tcp_nodelay(true);
    // A kept connection occupies a pool thread while it waits, so the wait is limited to 2
    // seconds; without keep-alive each connection ends after one request.
    if (settings_.keepAlive) {
        http.set_keep_alive_timeout(2);
    } else {
        http.set_keep_alive_max_count(1);
    }
    // Every request passes here before its body is read: unknown paths and
    // methods, a server not open yet and bodies over a path's cap stop here.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The reason set as the body is never empty, which tells the error handler below that the
        // refusal is already logged.
        auto refuse = [&](int status, const std::string& reason) {
            res.status = status;
            res.set_content(reason, "text/plain");
            LogRefusal(req, status, reason);
            return httplib::Server::HandlerResponse::Handled;
        };
        const Endpoint* endpoint = FindEndpoint(req.path);
        if (!endpoint) return refuse(404, "no such endpoint");
        if (req.method != endpoint->method) {
            res.set_header("Allow", endpoint->method);
            return refuse(405, std::string("this endpoint takes ") + endpoint->method);
        }
        if (!service_.load(std::memory_order_acquire)) return refuse(503, "the server is not ready");
        // A body somewhat over its cap is read and answered 413 by the
        // endpoint, so the client sees why; one far over it is refused unread
        // and the connection closed (the client may only see the close).
        const std::optional<long long> length = ParseInteger(req.get_header_value("Content-Length"));
        // With a cap of 1000 bytes, 4000 are still read and 4001 are refused. A negative length
        // becomes huge in the unsigned cast and is refused too; a missing or unreadable one is not
        // stopped here.
        if (endpoint->bodyLimit > 0 && length &&
            static_cast<unsigned long long>(*length) > kUnreadFactor * endpoint->bodyLimit) {
            res.set_header("Connection", "close");
            return refuse(413, "body far larger than the endpoint takes");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The handlers use the pointer without a null test: the pre-routing check answers 503 while it
    // is null, and Stop clears it only after the thread has been joined.
    http.Post(kEndpoints[0].path, [this](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, service_.load()->Configuration(req.body));
    });
    http.Post(kEndpoints[1].path, [this](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, service_.load()->Submit(req.body));
    });
    http.Get(kEndpoints[2].path, [this](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, service_.load()->Timestamp());
    });
    http.Post(kEndpoints[3].path, [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<std::string> rawSize = Header(req, "x-log-bodyrawsize");
        const std::optional<std::string> apiVersion = Header(req, "x-log-apiversion");
        Answer(req, res, service_.load()->Track(req.body, rawSize, apiVersion));
    });
    // Refusals the library makes itself (a broken request line, a body over
    // the global cap) get a reason and their one log line here.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const std::string reason = res.status == 413 ? "body too large" : "bad request";
        res.set_content(reason, "text/plain");
        LogRefusal(req, res.status, reason);
    });
    // The client gets a fixed text; the exception's own words go to the log only.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unexpected failure";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        res.status = 500;
        res.set_content("the server failed", "text/plain");
        LogRefusal(req, 500, what);
    });
}

// Does nothing before a successful Bind or while a thread is held, since assigning over a joinable
// std::thread ends the process.
void RewardHttpServer::Start() {
    if (!http_ || thread_.joinable()) return;
    thread_ = std::thread([this] { Serve(); });
}

// The flag is set before the thread exists, so Serve is sure to see it. The caller is spared the
// file and database work of Open.
void RewardHttpServer::StartInBackground() {
    openOnThread_ = true;
    Start();
}

void RewardHttpServer::Serve() {
    if (openOnThread_) {
        try {
            Open();
        } catch (const std::exception& e) {
            // A failed Open is only logged and the loop still runs: clients get 503 rather than a
            // dead port, and the exception does not leave the thread, which would end the process.
            Engine::Log::Error(std::string("reward server: cannot start: ") + e.what());
        }
    }
    http_->listen_after_bind();
    // Set also when listening fails at once, so that neither WaitUntilServing nor Stop waits for a
    // loop that will not run.
    loopEnded_.store(true);
}

// Polls every millisecond and gives false on timeout, before Bind or once the loop has ended. True
// means connections are accepted, not that Open succeeded: after a failed one the answers are 503.
bool RewardHttpServer::WaitUntilServing(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (http_ && !http_->is_running() && !loopEnded_.load()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return http_ && http_->is_running();
}

// Teardown runs against the order of setup: thread, handlers, service pointer, service, store, so
// that nothing is freed while a request may still use it. A second call finds no thread and empty
// pointers and changes nothing.
void RewardHttpServer::Stop() {
    if (thread_.joinable()) {
        // stop() only acts once the accept loop runs; it starts right after Open.
        while (!http_->is_running() && !loopEnded_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http_->stop();
        thread_.join();  // the pool's threads have finished their requests
    }
    http_.reset();
    service_.store(nullptr);
    serviceOwner_.reset();
    store_.reset();
}

std::string RewardHttpServer::BaseUrl() const {
    const bool tls = !settings_.tlsCert.empty();
    // An IPv6 host contains colons, so it goes in brackets to keep the port apart. The certificate
    // alone can decide the scheme, as Bind refuses one without the key.
    const bool v6 = settings_.host.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + settings_.host + "]" : settings_.host;
    return std::string(tls ? "https" : "http") + "://" + host + ":" + std::to_string(port_);
}

}  // namespace RewardServer
