#pragma once
// The reward service on HTTP (cpp-httplib), on threads of its own: the
// standalone clawminer-server and the copy the game embeds are this class.
//
//   RewardHttpServer server(settings);
//   server.Open();     // the economy and the database; throws on a bad one
//   server.Bind();     // the socket; from here connections queue
//   server.Start();    // serves on its own threads until Stop()
//
// StartInBackground() does Open() on the server's thread instead, so a caller
// that must not wait (the game's first frame) only pays for Bind(); requests
// that arrive meanwhile wait in the socket's queue. Stop() stops accepting,
// lets the requests in flight finish and closes the database. Start, Stop
// and the destructor belong to one owning thread.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/EconomyConfig.h"
#include "server/RewardService.h"
#include "server/SqliteRewardStore.h"

namespace httplib {
class Server;
}

namespace RewardServer {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8470;  // 0 picks a free one
    std::filesystem::path dataDir;          // holds reward.sqlite
    std::filesystem::path economyFile;      // empty: the sample economy
    std::string secret;                     // the 16-character shared key
    std::filesystem::path tlsCert, tlsKey;  // both or neither: https
    size_t threads = 4;
    // Off for the embedded copy: every answer closes its connection, so
    // quitting never waits for a client's idle keep-alive socket.
    bool keepAlive = true;
};

class RewardHttpServer {
public:
    static constexpr int kDefaultPort = 8470;

    explicit RewardHttpServer(ServerSettings settings);
    ~RewardHttpServer();
    RewardHttpServer(const RewardHttpServer&) = delete;
    RewardHttpServer& operator=(const RewardHttpServer&) = delete;

    // Reads the economy and opens (creating or migrating) the database.
    // Throws std::runtime_error with a one-line reason.
    void Open();
    // Binds and listens; throws std::runtime_error when the address is taken
    // or the TLS files do not load.
    void Bind();
    // Accepts connections on the server's thread (after Open and Bind).
    void Start();
    // Open on the server's thread, then serve (after Bind). An Open that
    // fails is logged and every request is answered 503.
    void StartInBackground();
    // Blocks until the accept loop runs or `limit` passes; true when it runs.
    bool WaitUntilServing(std::chrono::milliseconds limit) const;
    // Stops accepting, finishes the requests in flight, closes the database.
    void Stop();

    // The bound port (after Bind).
    int Port() const { return port_; }
    // "http://HOST:PORT" (https with TLS), no trailing slash.
    std::string BaseUrl() const;
    // The store while open (tests and the operator's view of a live server).
    RewardStore* Store() const { return store_.get(); }

private:
    void Route();
    void Serve();

    ServerSettings settings_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<EconomyConfig> economy_;
    std::unique_ptr<SqliteRewardStore> store_;
    // Set once Open succeeded; read by the request threads.
    std::atomic<RewardService*> service_{nullptr};
    std::unique_ptr<RewardService> serviceOwner_;
    bool openOnThread_ = false;
    std::atomic<bool> loopEnded_{false};
    int port_ = 0;
    std::thread thread_;
};

}  // namespace RewardServer
