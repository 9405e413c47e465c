#pragma once
// How one HTTP transfer ended.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct HttpResult {
    // The HTTP status of the final answer; 0 when no answer arrived
    // (refused, timed out, cancelled, bad URL).
    long status = 0;
    // The answer's body as received (also for error statuses).
    std::vector<std::uint8_t> body;
    // Empty on success; otherwise a readable reason: the transport's message
    // ("Connection refused", "Operation timed out after ...") or "HTTP <status>"
    // for an answer of 400 or above.
    std::string error;

    // True when an answer arrived with a status below 400 and nothing failed.
    bool Ok() const { return error.empty(); }
    // The body as text (bytes unchanged).
    std::string Text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace Engine
