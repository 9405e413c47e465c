/*
 * Converts between plain text and Base64-wrapped AES-ECB ciphertext, each direction undoing the
 * other under the same key. Failures are logged and returned as nullopt, so callers must test the
 * result before using it.
 */
#include "kits/qel/QelAes.h"

#include "engine/crypto/Cipher.h"
#include "kits/qel/QelBase.h"

namespace Qel {

std::optional<std::string> QelAes::AesEncryptor_Base64(std::string_view EncryptStr, std::string_view Key) {
    std::string error;
    std::optional<Engine::Cipher::Bytes> bytes = Engine::Cipher::EncryptAesEcb(EncryptStr, Key, &error);
    if (!bytes) {
        QelBase::LogWarning("aes encryptor error " + error);
        return std::nullopt;
    }
    return Engine::Cipher::Base64Encode(*bytes);
}

// Base64 comes off first because the cipher works on raw bytes; a text that fails there never
// reaches the key.
std::optional<std::string> QelAes::AesDecryptor_Base64(std::string_view DecryptStr, std::string_view Key) {
    std::optional<Engine::Cipher::Bytes> bytes = Engine::Cipher::Base64Decode(DecryptStr);
    if (!bytes) {
        QelBase::LogWarning("aes decryptor error the text is not Base64");
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> plain = Engine::Cipher::DecryptAesEcb(*bytes, Key, &error);
    // Only the log depends on this test; a failed decryption is passed on as the empty optional.
    if (!plain) QelBase::LogWarning("aes decryptor error " + error);
    return plain;
}

}  // namespace Qel
