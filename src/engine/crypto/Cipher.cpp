/*
 * Encrypts and decrypts strings with AES in ECB mode through OpenSSL and converts bytes to and
 * from Base64. The key length picks the AES variant, and each call uses its own context, so calls
 * share no state. EncryptToBase64 encrypts and then encodes; DecryptFromBase64 runs the same steps
 * backwards. Failures come back as nullopt, with a reason only from the general AES functions when
 * the caller passes a string for it.
 */
#include "engine/crypto/Cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace Engine {
namespace {

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every return path. A failed allocation gives an empty pointer,
// which callers test before use.
Ctx NewCtx() { return Ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// The ECB cipher for a key of this many bytes, or nullptr.
const EVP_CIPHER* EcbForKey(size_t bytes) {
    switch (bytes) {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: return nullptr;
    }
}

std::string BadKeyText(size_t bytes) {
    return "a key of " + std::to_string(bytes) + " bytes (AES takes 16, 24 or 32)";
}

// Notes the reason where the caller wants it and gives up.
std::nullopt_t Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace

std::optional<Cipher::Bytes> Cipher::EncryptAesEcb(std::string_view plain, std::string_view key, std::string* error) {
    const EVP_CIPHER* kind = EcbForKey(key.size());
    if (!kind) return Fail(error, BadKeyText(key.size()));
    Ctx ctx = NewCtx();
    // ECB takes no initialisation vector, hence the final nullptr. OpenSSL reports success as 1.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), kind, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                   nullptr) != 1) {
        return Fail(error, "the cipher could not be set up");
    }
    // Padding is on by default and adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes
    // become 16, and 16 become 32.
    Bytes out(plain.size() + 16);
    int len = 0, tail = 0;
    // Update writes the whole blocks and Final the padded last one right after them. For 20 bytes,
    // len is 16 and tail is 16, giving 32.
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
        return Fail(error, "encryption failed");
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::optional<std::string> Cipher::DecryptAesEcb(const Bytes& cipher, std::string_view key, std::string* error) {
    const EVP_CIPHER* kind = EcbForKey(key.size());
    if (!kind) return Fail(error, BadKeyText(key.size()));
    // Even an empty plain text encrypts to one padding block, so an empty cipher text can't be
    // valid.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return Fail(error, "a cipher text of " + std::to_string(cipher.size()) + " bytes is not whole blocks");
    }
    Ctx ctx = NewCtx();
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), kind, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                   nullptr) != 1) {
        return Fail(error, "the cipher could not be set up");
    }
    std::string out(cipher.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // Update holds back the last block; Final checks its padding and strips it, so the text is
    // complete only after both succeed.
    if (EVP_DecryptUpdate(ctx.get(), dst, &len, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), dst + len, &tail) != 1) {
        return Fail(error, "bad padding (wrong key or damaged text)");
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::optional<Cipher::Bytes> Cipher::EncryptAes128Ecb(std::string_view plain, std::string_view key) {
    // Narrows the general function to 16-byte keys; 24 and 32 bytes are refused here.
    if (key.size() != 16) return std::nullopt;
    return EncryptAesEcb(plain, key);
}

std::optional<std::string> Cipher::DecryptAes128Ecb(const Bytes& cipher, std::string_view key) {
    if (key.size() != 16) return std::nullopt;
    return DecryptAesEcb(cipher, key);
}

std::string Cipher::Base64Encode(const Bytes& data) {
    // Four characters per started group of three bytes, plus one for the terminating zero that
    // OpenSSL writes. For 5 bytes that is 9, and the returned count of 8 trims the zero off.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<Cipher::Bytes> Cipher::Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        // Whitespace is dropped before the length check, so wrapped text decodes too.
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/' || c == '=';
        if (!ok) return std::nullopt;
        clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    // At most two trailing '=' are counted; one found earlier than those makes the text invalid.
    size_t pad = 0;
    if (!clean.empty() && clean.back() == '=') ++pad;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
    // '=' only at the end.
    if (clean.find('=') != std::string::npos && clean.find('=') < clean.size() - pad) return std::nullopt;
    Bytes out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // The decoder counts padding as output bytes, so they are taken off: "TQ==" decodes to 3
    // bytes, less 2, leaving 1.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::optional<std::string> Cipher::EncryptToBase64(std::string_view plain, std::string_view key) {
    auto bytes = EncryptAes128Ecb(plain, key);
    if (!bytes) return std::nullopt;
    return Base64Encode(*bytes);
}

std::optional<std::string> Cipher::DecryptFromBase64(std::string_view text, std::string_view key) {
    auto bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    // The caller gets the same nullopt for bad Base64, a wrong key length or failed decryption.
    return DecryptAes128Ecb(*bytes, key);
}

}  // namespace Engine
