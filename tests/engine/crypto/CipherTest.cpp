// AES-128-ECB/PKCS7 against published vectors, Base64, and bad input.

#include <gtest/gtest.h>

#include "engine/crypto/Cipher.h"

using namespace Engine;

namespace {

std::string Hex(const Cipher::Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t x : b) {
        s += d[x >> 4];
        s += d[x & 15];
    }
    return s;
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
    auto text = Cipher::EncryptToBase64(json, "0123456789abcdef");
    ASSERT_TRUE(text);
    EXPECT_EQ(Cipher::DecryptFromBase64(*text, "0123456789abcdef"), json);
    EXPECT_FALSE(Cipher::DecryptFromBase64(*text, "fedcba9876543210"));  // wrong key: padding check fails
}

TEST(CipherTest, BadKeysLengthsAndBase64AreRefused) {
    EXPECT_FALSE(Cipher::EncryptAes128Ecb("x", "short"));
    EXPECT_FALSE(Cipher::DecryptAes128Ecb(Cipher::Bytes(15, 0), "0123456789abcdef"));
    EXPECT_FALSE(Cipher::DecryptAes128Ecb({}, "0123456789abcdef"));
    struct Case { const char* text; std::optional<std::string> decoded; };
    const Case cases[] = {
        {"", std::string()}, {"Zg==", std::string("f")}, {"Zm8=", std::string("fo")}, {"Zm9v", std::string("foo")},
        {"Zm9v\nYmFy", std::string("foobar")}, {"Zm9", std::nullopt}, {"Zm9v!", std::nullopt}, {"Z=9v", std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = Cipher::Base64Decode(c.text);
        if (c.decoded) {
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(std::string(r->begin(), r->end()), *c.decoded) << c.text;
        } else {
            EXPECT_FALSE(r) << c.text;
        }
    }
    EXPECT_EQ(Cipher::Base64Encode({'f', 'o', 'o', 'b'}), "Zm9vYg==");
}

}  // namespace
