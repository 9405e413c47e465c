// AES-128/192/256-ECB/PKCS7 against published vectors, Base64 against
// RFC 4648's, and bad input.

#include <gtest/gtest.h>

#include "engine/crypto/Cipher.h"

using namespace Engine;

namespace {

// Encrypts and encodes known inputs, compares the results with published vectors as hex or Base64
// text, and decodes them again to check the way back. Two hex helpers turn the vectors into bytes
// and the output into comparable text. Further tests feed wrong key lengths, broken cipher text
// and malformed Base64, which must be reported as empty results, in some cases with an exact error
// message.
std::string Hex(const Cipher::Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t x : b) {
        s += d[x >> 4];
        s += d[x & 15];
    }
    return s;
}

std::string FromHex(std::string_view hex) {
    std::string out;
    // Two digits make one byte, and a leftover last digit is dropped. std::stoi throws when a pair
    // does not start with a hex digit, so a mistyped vector would usually fail loudly.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

TEST(CipherTest, AesOfEachKeySizeMatchesThePublishedVectors) {
    struct Case {
        const char* source;
        const char* key;
        const char* plain;   // whole blocks
        const char* cipher;  // the same blocks encrypted (PKCS7's extra block not included)
    };
    // Must outlive the table below, which keeps only the c_str() pointers. It holds 64 bytes,
    // which is four AES blocks.
    const std::string sp80038aPlain =
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
    const Case cases[] = {
        {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"FIPS-197 C.2", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        {"SP 800-38A F.1.1", "2b7e151628aed2a6abf7158809cf4f3c", sp80038aPlain.c_str(),
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {"SP 800-38A F.1.3", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", sp80038aPlain.c_str(),
         "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
         "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        {"SP 800-38A F.1.5", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         sp80038aPlain.c_str(),
         "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
         "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string key = FromHex(c.key), plain = FromHex(c.plain);
        auto enc = Cipher::EncryptAesEcb(plain, key);
        ASSERT_TRUE(enc);
        // PKCS7 pads even when the input already fills its blocks, so 16 bytes become 32 and 64
        // become 80. ASSERT stops here on a wrong size, before the comparison relies on it.
        ASSERT_EQ(enc->size(), plain.size() + 16);  // PKCS7: one whole block of padding
        // Two hex digits per byte, cut off before the padding block, which the published vectors
        // do not contain. ECB encrypts each block on its own, so the padding cannot change the
        // earlier ones.
        EXPECT_EQ(Hex(*enc).substr(0, plain.size() * 2), c.cipher);
        EXPECT_EQ(Cipher::DecryptAesEcb(*enc, key), plain);
    }
}

TEST(CipherTest, KeyOfAnotherLengthAndBrokenCipherTextSayWhy) {
    const std::string key24(24, 'k');
    std::string error;
    EXPECT_FALSE(Cipher::EncryptAesEcb("x", std::string(15, 'k'), &error));
    EXPECT_EQ(error, "a key of 15 bytes (AES takes 16, 24 or 32)");
    EXPECT_FALSE(Cipher::DecryptAesEcb(Cipher::Bytes(16, 0), std::string(33, 'k'), &error));
    EXPECT_EQ(error, "a key of 33 bytes (AES takes 16, 24 or 32)");
    // The key is valid here, so the message must be about the text length.
    EXPECT_FALSE(Cipher::DecryptAesEcb(Cipher::Bytes(17, 0), key24, &error));
    EXPECT_EQ(error, "a cipher text of 17 bytes is not whole blocks");
    auto enc = Cipher::EncryptAesEcb("some text", key24);
    ASSERT_TRUE(enc);
    // A wrong key shows up only through the padding of the decrypted text. The inputs are fixed,
    // so the outcome is the same on each run; with other values, check that the last block does
    // not happen to end in valid padding.
    EXPECT_FALSE(Cipher::DecryptAesEcb(*enc, std::string(24, 'j'), &error));
    EXPECT_EQ(error, "bad padding (wrong key or damaged text)");
    // The server's form keeps to 16-byte keys.
    EXPECT_FALSE(Cipher::EncryptAes128Ecb("x", key24));
    // This text was properly encrypted with this key, so only the key length can be the reason for
    // the refusal.
    EXPECT_FALSE(Cipher::DecryptAes128Ecb(*enc, key24));
}

TEST(CipherTest, AesMatchesTheStandardVectorAndRoundTrips) {
    // FIPS-197 appendix C.1 key and block; PKCS7 adds one full padding block.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    const std::string block("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    auto enc = Cipher::EncryptAes128Ecb(block, key);
    ASSERT_TRUE(enc);
    ASSERT_EQ(enc->size(), 32u);
    EXPECT_EQ(Hex(*enc).substr(0, 32), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(Cipher::DecryptAes128Ecb(*enc, key), block);

    const std::string json = R"({"uid":"abc","money":1.25})";
    // Joins both steps, encryption and then Base64, so the result is plain text. DecryptFromBase64
    // undoes them in reverse order.
    auto text = Cipher::EncryptToBase64(json, "0123456789abcdef");
    ASSERT_TRUE(text);
    EXPECT_EQ(Cipher::DecryptFromBase64(*text, "0123456789abcdef"), json);
    EXPECT_FALSE(Cipher::DecryptFromBase64(*text, "fedcba9876543210"));  // wrong key: padding check fails
}

TEST(CipherTest, BadKeysLengthsAndBase64AreRefused) {
    EXPECT_FALSE(Cipher::EncryptAes128Ecb("x", "short"));
    EXPECT_FALSE(Cipher::DecryptAes128Ecb(Cipher::Bytes(15, 0), "0123456789abcdef"));
    // Zero bytes are a whole number of blocks, yet still refused: padded text has at least one
    // block.
    EXPECT_FALSE(Cipher::DecryptAes128Ecb({}, "0123456789abcdef"));
    // An absent value means the text must be refused. That differs from a present but empty
    // string, which is the correct result for empty input.
    struct Case { const char* text; std::optional<std::string> decoded; };
    const Case cases[] = {
        {"", std::string()}, {"Zg==", std::string("f")}, {"Zm8=", std::string("fo")}, {"Zm9v", std::string("foo")},
        {"Zm9v\nYmFy", std::string("foobar")}, {"Zm9", std::nullopt}, {"Zm9v!", std::nullopt}, {"Z=9v", std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = Cipher::Base64Decode(c.text);
        // Tests whether a value is present, so the empty string takes this branch.
        if (c.decoded) {
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(std::string(r->begin(), r->end()), *c.decoded) << c.text;
        } else {
            EXPECT_FALSE(r) << c.text;
        }
    }
    EXPECT_EQ(Cipher::Base64Encode({'f', 'o', 'o', 'b'}), "Zm9vYg==");
}

TEST(CipherTest, Base64MatchesTheRfc4648Vectors) {
    // Lengths 0 to 6 cover each remainder of a division by three. One leftover byte gives two
    // characters and "==", two give three characters and "=", and none needs padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        const std::string p(plain);
        EXPECT_EQ(Cipher::Base64Encode(Cipher::Bytes(p.begin(), p.end())), encoded);
        auto decoded = Cipher::Base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), p);
    }
}

}  // namespace
