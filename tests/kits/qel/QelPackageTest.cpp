// The kit package's helpers: QelAes over the three key sizes and its error
// lines, and QelSave's ledger and review list on the real preferences store.

#include <gtest/gtest.h>

#include "QelTestSupport.h"
#include "engine/crypto/Cipher.h"
#include "kits/qel/QelAes.h"
#include "kits/qel/QelSave.h"
#include "kits/qel/QelStore.h"

using Qel::QelAes;
using Qel::QelSave;

namespace {

// Adds nothing to the fixture; the class only gives these tests a suite name of their own.
class QelPackageTest : public QelTest::QelFixture {};

TEST_F(QelPackageTest, AesRoundTripsWithEachKeySizeAndRefusesOthers) {
    // Holds characters that take several bytes in UTF-8, so the round trip has to keep bytes and
    // not only ASCII text.
    const std::string text = R"({"deviceId":"d-1","money":1.25,"名":"✓"})";
    for (size_t size : {16u, 24u, 32u}) {
        SCOPED_TRACE(size);
        const std::string key(size, 'k');
        std::optional<std::string> sealed = QelAes::AesEncryptor_Base64(text, key);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(QelAes::AesDecryptor_Base64(*sealed, key), text);
        // A key of the right size but with other bytes has to give no result, not a garbled text.
        EXPECT_FALSE(QelAes::AesDecryptor_Base64(*sealed, std::string(size, 'j')));
    }
    // Drops what the loop above may have logged, so the list compared below holds the lines of the
    // next three refusals alone.
    ClearLog();
    const std::string key15(15, 'k');
    EXPECT_FALSE(QelAes::AesEncryptor_Base64(text, key15));
    // The inner call seals with a proper 16-byte key and logs nothing. The decryption can then
    // fail only because of the 15-byte key.
    EXPECT_FALSE(QelAes::AesDecryptor_Base64(*QelAes::AesEncryptor_Base64(text, std::string(16, 'k')), key15));
    // Here the key is good and the text is not: the space and the exclamation mark are outside the
    // Base64 alphabet.
    EXPECT_FALSE(QelAes::AesDecryptor_Base64("not base64!", std::string(16, 'k')));
    std::vector<std::string> lines;
    for (const auto& l : log->Lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "qel:aes encryptor error a key of 15 bytes (AES takes 16, 24 or 32)",
                         "qel:aes decryptor error a key of 15 bytes (AES takes 16, 24 or 32)",
                         "qel:aes decryptor error the text is not Base64",
                     }));
}

TEST_F(QelPackageTest, AesMatchesThePublishedVectorsOfEachKeySize) {
    // FIPS-197 appendix C: one block under 128-, 192- and 256-bit keys. The
    // text is Base64 of that block's cipher text and PKCS7's whole padding
    // block, so its first 16 bytes decoded must be the published block.
    const auto bytes = [](std::initializer_list<int> values) {
        std::string out;
        // The cast keeps the low 8 bits, so values from 0x80 up become the intended byte even
        // where char is signed.
        for (int v : values) out += static_cast<char>(v);
        return out;
    };
    // Gives the bytes 0, 1, 2 up to n - 1, so counting(16) is 00 to 0f in hex and the longer keys
    // simply go on counting.
    const auto counting = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(i);
        return out;
    };
    // The text starts with a zero byte, which would end an ordinary C string at once; that is why
    // it is built byte by byte.
    const std::string plain = bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc,
                                     0xdd, 0xee, 0xff});
    const std::pair<int, const char*> vectors[] = {
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& [size, block] : vectors) {
        SCOPED_TRACE(size);
        const std::string key = counting(size);
        const std::optional<std::string> sealed = QelAes::AesEncryptor_Base64(plain, key);
        ASSERT_TRUE(sealed);
        const std::optional<Engine::Cipher::Bytes> raw = Engine::Cipher::Base64Decode(*sealed);
        ASSERT_TRUE(raw);
        // 16 bytes of text and 16 of padding. A size of 16 would mean that no padding block had
        // been added.
        ASSERT_EQ(raw->size(), 32u);
        std::string hex;
        for (size_t i = 0; i < 16; ++i) {
            static const char* digits = "0123456789abcdef";
            // The high four bits give the first digit and the low four the second: 0x69 becomes
            // "6" and then "9".
            hex += digits[(*raw)[i] >> 4];
            hex += digits[(*raw)[i] & 15];
        }
        // The match also shows that no random starting value is mixed into the first block, or it
        // would differ from the plain block cipher's result.
        EXPECT_EQ(hex, block);
        EXPECT_EQ(QelAes::AesDecryptor_Base64(*sealed, key), plain);
    }
}

TEST_F(QelPackageTest, SaveKeepsBalancesCountsAndReviewsAcrossARestart) {
    QelSave save;
    // The calls can be chained. Each AddCash also raises the currency's collect count, so PayPal
    // ends at 2, while SubCash leaves Amazon's count at 0.
    save.AddCash("PayPal", 0.5f).AddCash("PayPal", 0.5f).SubCash("Amazon", 2);
    EXPECT_FLOAT_EQ(save.GetCash("PayPal"), 1.0f);
    EXPECT_EQ(save.GetCollect("PayPal"), 2);
    EXPECT_FLOAT_EQ(save.GetCash("Amazon"), -2.0f);  // may go below 0
    EXPECT_EQ(save.GetCollect("Amazon"), 0);
    EXPECT_EQ(Engine::Prefs::Shared().GetFloat("QEL_SDK_CASH_AMOUNT-PayPal"), 1.0f);

    save.CleanReviewID();  // flushes, like Save
    // A cleaned list is stored as an empty JSON list and not as an empty string, so it still
    // parses as a list.
    EXPECT_EQ(Engine::Prefs::Shared().GetString(QelSave::REVIEW_ID), "[]");
    save.SaveReviewID("PayPal", 50, "r-1", 1714550400);
    // The value and the time go in as numbers but are kept as text, both in the record and in the
    // stored JSON: 50 becomes "50".
    const std::vector<Qel::QelReviewRecord> one{{"PayPal", "50", "r-1", "1714550400"}};
    EXPECT_EQ(save.GetReviewID(), one);
    EXPECT_EQ(Engine::Prefs::Shared().GetString(QelSave::REVIEW_ID),
              R"([{"currency":"PayPal","itemValue":"50","reviewId":"r-1","timestamp":"1714550400"}])");
    save.Save();
    Restart();
    // A new object after the restart, so what it returns must come from the preferences and not
    // from members of `save`.
    QelSave again;
    EXPECT_FLOAT_EQ(again.GetCash("PayPal"), 1.0f);
    EXPECT_EQ(again.GetReviewID(), one);

    // Only the currency is set, because that is all GetAllAchievement needs from an item to find
    // its two entries.
    Qel::QelItem paypal, amazon;
    paypal.currency = "PayPal";
    amazon.currency = "Amazon";
    const Qel::OrderedTextMap all = again.GetAllAchievement({paypal, amazon});
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Compared as a list of pairs, so the order counts: amount and collect count for each currency
    // in the order given, then the review list once at the end.
    const Pairs expected{
        {"QEL_SDK_CASH_AMOUNT-PayPal", "1"},
        {"QEL_SDK_CASH_COLLECT-PayPal", "2"},
        {"QEL_SDK_CASH_AMOUNT-Amazon", "-2"},
        {"QEL_SDK_CASH_COLLECT-Amazon", "0"},
        {"QEL_SDK_REVIEW_IDS", R"([{"currency":"PayPal","itemValue":"50","reviewId":"r-1","timestamp":"1714550400"}])"},
    };
    EXPECT_EQ(Pairs(all.begin(), all.end()), expected);
    again.CleanReviewID();
    EXPECT_TRUE(again.GetReviewID().empty());
    // Without items only the review list's entry is left.
    EXPECT_EQ(again.GetAllAchievement({}).size(), 1u);
}

TEST_F(QelPackageTest, ReviewListThatIsNotAListIsLoggedAndLeftAlone) {
    // In turn an object in place of the list, a list whose element is not an object, text that is
    // not JSON, and a list that is never closed. Each gives an empty result and one log line.
    for (const char* stored : {"{}", "[1]", "not json", "[{\"currency\": 3}"}) {
        SCOPED_TRACE(stored);
        ClearLog();
        Engine::Prefs::Shared().SetString(QelSave::REVIEW_ID, stored);
        EXPECT_TRUE(QelSave().GetReviewID().empty());
        EXPECT_EQ(LinesWith("load review error"), std::vector<std::string>{"qel:load review error"});
        // Reading must not write: the stored text stays as it was, even though nothing could be
        // read from it.
        EXPECT_EQ(Engine::Prefs::Shared().GetString(QelSave::REVIEW_ID), stored);
    }
    // Members that are missing or not text read as empty.
    Engine::Prefs::Shared().SetString(QelSave::REVIEW_ID, R"([{"currency":"PayPal","timestamp":5}])");
    EXPECT_EQ(QelSave().GetReviewID(), (std::vector<Qel::QelReviewRecord>{{"PayPal", "", "", ""}}));
}

}  // namespace

namespace {

class QelStoreTest : public QelTest::QelFixture {};

TEST_F(QelStoreTest, TheRegistryListsEachKeyOnceAndADamagedOneIsReadForWhatItHolds) {
    Qel::QelStore::SetInt("cp_level", 3);
    // A second write to the same key changes its value but neither its place nor its count in the
    // registry.
    Qel::QelStore::SetInt("cp_level", 4);
    Qel::QelStore::SetFloat("cash_amount_PayPal", 0.25f);
    Qel::QelStore::SetString("last_date", "2024-05-01");
    // Each entry is the full key, a number for the type and a closing comma: 1 for SetInt, 3 for
    // SetFloat and 2 for SetString.
    EXPECT_EQ(Engine::Prefs::Shared().GetString(Qel::QelStore::ALL_KEYS),
              "QEL_cp_level#1,QEL_cash_amount_PayPal#3,QEL_last_date#2,");
    EXPECT_EQ(LinesWith("add key "), (std::vector<std::string>{"qel:add key QEL_cp_level", "qel:add key QEL_cash_amount_PayPal",
                                                                "qel:add key QEL_last_date"}));
    // The registry is logged again as it grows, so only the last such line holds all three keys.
    EXPECT_EQ(LinesWith("save QEL_all_keys").back(),
              "qel:save QEL_all_keys QEL_cp_level#1,QEL_cash_amount_PayPal#3,QEL_last_date#2,");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Qel::OrderedTextMap all = Qel::QelStore::GetAll();
    EXPECT_EQ(Pairs(all.begin(), all.end()),
              (Pairs{{"QEL_cp_level", "4"}, {"QEL_cash_amount_PayPal", "0.25"}, {"QEL_last_date", "2024-05-01"}}));

    // Entries with no type, no key, an unknown type or nothing at all are passed over, and the
    // last one counts without its comma. The PayPal amount is missing from the result because the
    // registry no longer names it, although its value is still stored.
    Engine::Prefs::Shared().SetString(Qel::QelStore::ALL_KEYS, "QEL_cp_level#1,garbage,#3,QEL_x#9,,QEL_last_date#2");
    const Qel::OrderedTextMap damaged = Qel::QelStore::GetAll();
    EXPECT_EQ(Pairs(damaged.begin(), damaged.end()), (Pairs{{"QEL_cp_level", "4"}, {"QEL_last_date", "2024-05-01"}}));
}

}  // namespace
