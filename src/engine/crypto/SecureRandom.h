#pragma once
// Unguessable values from the operating system's secure random source
// (OpenSSL's RAND_bytes). Throws std::runtime_error when it has none.

#include <cstddef>
#include <string>

namespace Engine {

class SecureRandom {
public:
    // `bytes` random bytes as lower-case hex (2 * bytes characters).
    static std::string Hex(size_t bytes);
    // `length` characters drawn uniformly from A-Z, a-z and 0-9.
    static std::string Alphanumeric(size_t length);
};

}  // namespace Engine
