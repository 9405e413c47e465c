#pragma once
// A loopback relay in front of the reward server that loses answers: each
// request is passed on whole and the server's answer read, but for the
// first `drop` requests the connection is then closed without a byte back,
// as when a phone loses its network between sending and receiving.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace QelTest {

class DroppingRelay {
public:
    DroppingRelay(int serverPort, int drop) : serverPort_(serverPort), drop_(drop) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~DroppingRelay() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    DroppingRelay(const DroppingRelay&) = delete;
    DroppingRelay& operator=(const DroppingRelay&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Requests passed on so far.
    int Requests() const { return requests_; }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        return addr;
    }
    // The whole request: the head, then as many body bytes as it announces.
    static std::string ReadRequest(int fd) {
        std::string data;
        char buf[4096];
        size_t need = std::string::npos;
        while (need == std::string::npos || data.size() < need) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            const size_t head = data.find("\r\n\r\n");
            if (need == std::string::npos && head != std::string::npos) {
                size_t length = 0;
                std::string lower = data.substr(0, head);
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const size_t at = lower.find("content-length:");
                if (at != std::string::npos) length = std::stoul(lower.substr(at + 15));
                need = head + 4 + length;
            }
        }
        return data;
    }
    static void WriteAll(int fd, const std::string& data) {
        for (size_t sent = 0; sent < data.size();) {
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }
    // The server's answer; it closes the connection after it (no keep-alive).
    std::string AskServer(const std::string& request) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(serverPort_);
        std::string answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            WriteAll(fd, request);
            char buf[4096];
            for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        return answer;
    }
    void Serve() {
        while (!stop_) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) return;
            const std::string request = ReadRequest(client);
            const int number = ++requests_;
            const std::string answer = AskServer(request);
            if (number > drop_) WriteAll(client, answer);
            ::close(client);
        }
    }

    int serverPort_;
    int drop_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace QelTest
