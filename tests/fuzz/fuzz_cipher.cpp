// Base64 and AES-128-ECB decryption of the reward server's bodies. The first
// 16 bytes of an input are the key (shorter inputs are all text and test the
// key-length check), the rest is the text.
//
// Checked: nothing crashes; decoded bytes encode and decode back to
// themselves; a text that decrypts encrypts back to the same cipher bytes;
// any plain text survives an encrypt-decrypt round trip.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/crypto/Cipher.h"

using Engine::Cipher;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    const std::string_view key = input.substr(0, 16);
    const std::string_view text = input.size() >= 16 ? input.substr(16) : input;

    if (std::optional<Cipher::Bytes> decoded = Cipher::Base64Decode(text)) {
        std::optional<Cipher::Bytes> again = Cipher::Base64Decode(Cipher::Base64Encode(*decoded));
        FUZZ_CHECK(again && *again == *decoded);
    }
    const Cipher::Bytes raw(text.begin(), text.end());
    FUZZ_CHECK(Cipher::Base64Decode(Cipher::Base64Encode(raw)) == raw);

    std::optional<std::string> plain = Cipher::DecryptFromBase64(text, key);
    if (plain) FUZZ_CHECK(key.size() == 16);

    std::optional<std::string> direct = Cipher::DecryptAes128Ecb(raw, key);
    if (direct) FUZZ_CHECK(Cipher::EncryptAes128Ecb(*direct, key) == raw);

    std::optional<std::string> sealed = Cipher::EncryptToBase64(text, key);
    FUZZ_CHECK(sealed.has_value() == (key.size() == 16));
    if (sealed) FUZZ_CHECK(Cipher::DecryptFromBase64(*sealed, key) == std::string(text));
    return 0;
}
