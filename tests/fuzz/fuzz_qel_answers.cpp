// The cash-reward kit's other server answers: the cash-out (review) answer
// and the time-stamp answer, each as plain text, as the Base64 body the
// kit decrypts, and sealed and opened with the kit's cipher; an accepted
// review is booked in the ledger of the private data folder and read back
// from its database, the time answer turned into the date the active days
// count by.
//
// Checked: nothing crashes or throws; sealing and opening give back the
// very bytes; an answer read as a review is exactly one of accepted (with
// an id), refused, or unreadable (with a reason); a booked review id comes
// back from disk whole, after the ids before it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/storage/Prefs.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelAes.h"
#include "kits/qel/QelCallbackManager.h"
#include "kits/qel/QelItem.h"
#include "kits/qel/QelStore.h"

using namespace Qel;
using Verdict = QelCallbackManager::ReviewAnswer::Verdict;

namespace {

// A key of the length the kit's settings hold (16 characters).
constexpr std::string_view kKey = "Qk3vNs8LwR2pTz6Y";

void ReadAsReview(std::string_view text) {
    const QelCallbackManager::ReviewAnswer answer = QelCallbackManager::ReadReviewAnswer(text);
    switch (answer.verdict) {
        case Verdict::Accepted: {
            FUZZ_CHECK(!answer.reviewId.empty());
            // The deduction as the kit books it, then the store read again
            // from its file, as the next start would.
            QelItem item;
            item.currency = "PayPal";
            item.name = "g0";
            item.value = 50;
            QelStore::SetFloat(QelAchievementManager::CashKey(item.currency), 60);
            QelStore::SetString(QelAchievementManager::REVIEW_ID, ",r-1");
            FUZZ_CHECK(QelAchievementManager::DeductReview(item, answer.reviewId));
            Engine::Prefs::CloseShared();
            FUZZ_CHECK(QelStore::GetString(QelAchievementManager::REVIEW_ID) == ",r-1," + answer.reviewId);
            FUZZ_CHECK(QelAchievementManager::GetCash(item.currency) == 10);
            Engine::Prefs::Shared().DeleteAll();
            FUZZ_CHECK(Engine::Prefs::Shared().Save());
            break;
        }
        case Verdict::Refused: break;
        case Verdict::Unreadable: FUZZ_CHECK(!answer.message.empty()); break;
    }
}

void ReadAsTime(std::string_view text) {
    if (const std::optional<int64_t> seconds = QelAchievementManager::ReadServerTime(text)) {
        FUZZ_CHECK(!QelAchievementManager::LocalDate(*seconds).empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);

    // The time endpoint answers in plain JSON.
    ReadAsTime(text);
    // A review answer as decrypted text, and as the body the kit decrypts.
    ReadAsReview(text);
    if (std::optional<std::string> plain = QelAes::AesDecryptor_Base64(text, kKey)) ReadAsReview(*plain);

    // What the server sealed, opened by the kit.
    std::optional<std::string> sealed = QelAes::AesEncryptor_Base64(text, kKey);
    FUZZ_CHECK(sealed);
    std::optional<std::string> opened = QelAes::AesDecryptor_Base64(*sealed, kKey);
    FUZZ_CHECK(opened && *opened == text);
    return 0;
}
