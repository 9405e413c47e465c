#pragma once
// Text encryption of the kit package: AES (ECB, PKCS7) over the UTF-8 bytes
// of a text, as Base64. The key is the UTF-8 bytes of `Key`: 16, 24 or 32
// of them (AES-128, -192, -256). The caller always supplies it; nothing here
// keeps one. Failures are logged ("aes encryptor error ..." / "aes
// decryptor error ...") and give none.

#include <optional>
#include <string>
#include <string_view>

namespace Qel {

class QelAes {
public:
    static std::optional<std::string> AesEncryptor_Base64(std::string_view EncryptStr, std::string_view Key);
    static std::optional<std::string> AesDecryptor_Base64(std::string_view DecryptStr, std::string_view Key);
};

}  // namespace Qel
