#pragma once
// One request of the ads kit, as its retry manager resends it.

#include <string>
#include <utility>
#include <vector>

namespace Plexa {

enum class HttpMethod { GET = 0, POST = 1, POSTJSON = 2 };

struct HttpBean {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    std::string rawbody;
    // Sent in this order; POSTJSON adds its content type.
    std::vector<std::pair<std::string, std::string>> headers;
    // Seconds the whole transfer may take (0: no limit of our own).
    double timeout = 0;
};

}  // namespace Plexa
