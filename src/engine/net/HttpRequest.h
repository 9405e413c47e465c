#pragma once
// What one HTTP transfer asks for. Plain data, built on the main thread and
// handed whole to the client's worker.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    using Header = std::pair<std::string, std::string>;

    // Bodies above this are cut off and the transfer fails: a broken or
    // hostile server cannot make the game hold an unbounded answer.
    static constexpr std::size_t DefaultMaxBodyBytes = 64u * 1024u * 1024u;

    HttpMethod method = HttpMethod::Get;
    // http:// or https:// only; other schemes fail the transfer.
    std::string url;
    // Extra request headers; a name or value holding CR or LF fails the
    // transfer before anything is sent (no header injection).
    std::vector<Header> headers;
    // Sent as the body of a POST.
    std::string body;
    // The whole transfer's limit; zero means none (the connect phase still has
    // the transport's own limit).
    std::chrono::milliseconds timeout{0};
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;

    // A GET of `url` with the defaults.
    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    // A POST of `body` to `url` with these headers and time-out.
    static HttpRequest Post(std::string url, std::string body, std::vector<Header> headers = {},
                            std::chrono::milliseconds timeout = std::chrono::milliseconds{0}) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers = std::move(headers);
        r.timeout = timeout;
        return r;
    }
};

// The URL without user info, query or fragment: says where a request went
// without writing tokens or passwords into a log line.
std::string HttpUrlForLog(std::string_view url);

}  // namespace Engine
