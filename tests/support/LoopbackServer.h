#pragma once
// A real cpp-httplib server on 127.0.0.1 at a free port, for tests of the
// HTTP client and what is built on it. Register routes with Routes() before
// Start(); the destructor stops the server and joins its thread.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackServer {
public:
    LoopbackServer() {
        // One request per connection: stopping never waits for idle keep-alive sockets.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return server_; }
    bool Bound() const { return port_ > 0; }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A loopback port nothing listens on: bound by the kernel's choice and
    // held, never listening, for the life of the process. A connection to it
    // is refused, and no other program (a test running beside this one) can
    // take it meanwhile, as it could once the port were closed again.
    static int ClosedPort() {
        struct Held {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            int port = 0;
            Held() {
                sockaddr_in addr{};
                addr.sin_family = AF_INET;
                addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                socklen_t len = sizeof addr;
                if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
                    port = ntohs(addr.sin_port);
                }
            }
            ~Held() {
                if (fd >= 0) ::close(fd);
            }
        };
        static const Held held;
        return held.port;
    }

    // Accepts connections from now on (the socket already queues them).
    void Start() {
        if (!Bound()) return;
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenReturned_ = true;
        });
    }
    void Stop() {
        if (!thread_.joinable()) return;
        // stop() only acts once the accept loop runs; it starts at once.
        while (!server_.is_running() && !listenReturned_) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::atomic<bool> listenReturned_{false};
    std::thread thread_;
};

}  // namespace TestSupport
