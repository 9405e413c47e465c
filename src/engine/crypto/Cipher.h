#pragma once
// AES in ECB mode with PKCS7 padding (128-, 192- or 256-bit keys), and
// Base64, on OpenSSL. This is the cipher the reward server speaks; ECB is
// its protocol's choice, not a recommendation, and the key comes from the
// settings file, never the code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Cipher {
public:
    using Bytes = std::vector<uint8_t>;

    // Encrypts with a 16-, 24- or 32-byte key (AES-128, -192, -256); nullopt
    // for a key of another length. `error`, when given, receives the reason.
    static std::optional<Bytes> EncryptAesEcb(std::string_view plain, std::string_view key,
                                              std::string* error = nullptr);
    // Decrypts and checks the padding; nullopt for a bad key, length or
    // padding (the reason in `error`, when given).
    static std::optional<std::string> DecryptAesEcb(const Bytes& cipher, std::string_view key,
                                                    std::string* error = nullptr);

    // The server's own form: exactly a 16-byte key, nullopt for any other.
    static std::optional<Bytes> EncryptAes128Ecb(std::string_view plain, std::string_view key);
    static std::optional<std::string> DecryptAes128Ecb(const Bytes& cipher, std::string_view key);

    // Standard Base64 with padding, no line breaks.
    static std::string Base64Encode(const Bytes& data);
    // Accepts padded standard Base64 (whitespace ignored); nullopt when malformed.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // AES-128 and Base64 together, as the server's bodies are written.
    static std::optional<std::string> EncryptToBase64(std::string_view plain, std::string_view key);
    static std::optional<std::string> DecryptFromBase64(std::string_view text, std::string_view key);
};

}  // namespace Engine
