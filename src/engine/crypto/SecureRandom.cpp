/*
 * Turns bytes from OpenSSL's generator into printable text, as hex digits or as letters and
 * digits. Both functions draw through Fill, which throws when the draw fails, so a failed draw
 * never ends up in a returned string.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

void Fill(unsigned char* out, size_t n) {
    // RAND_bytes reports success as 1 and failure as 0 or -1, so a plain non-zero test would let a
    // failure through.
    if (RAND_bytes(out, static_cast<int>(n)) != 1) throw std::runtime_error("no secure random source");
}

}  // namespace

std::string SecureRandom::Hex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    Fill(raw.data(), raw.size());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char b : raw) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xf];
    }
    return out;
}

std::string SecureRandom::Alphanumeric(size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The 1 taken off is the literal's terminating zero, which must not be drawn as a character.
    constexpr unsigned kSize = sizeof kAlphabet - 1;  // 62
    // Bytes of 248 and above are dropped so every character is equally likely.
    constexpr unsigned kLimit = 256 - 256 % kSize;
    std::string out;
    while (out.size() < length) {
        unsigned char chunk[32];
        Fill(chunk, sizeof chunk);
        for (unsigned char b : chunk) {
            // 256 % 62 is 8, so the limit is 248 and each character answers to four byte values:
            // 200 gives index 14, 'O'. The length test drops what the last chunk has left over.
            if (b < kLimit && out.size() < length) out += kAlphabet[b % kSize];
        }
    }
    return out;
}

}  // namespace Engine
