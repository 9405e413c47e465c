/*
 * Reduces a URL to scheme, host and path by cutting text, without validating it.
 */
#include "engine/net/HttpRequest.h"

namespace Engine {

std::string HttpUrlForLog(std::string_view url) {
    std::string out(url.substr(0, url.find_first_of("?#")));
    const size_t scheme = out.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = out.find('@', hostStart);
    const size_t slash = out.find('/', hostStart);
    // An @ after the first slash belongs to the path, so it stays.
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) out.erase(hostStart, at + 1 - hostStart);
    return out;
}

}  // namespace Engine
