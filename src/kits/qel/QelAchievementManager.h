#pragma once
// The kit's ledger: balances and random-rule totals per currency, the
// progress counters the cash-out conditions read, and the active days
// counted from the server's date. Everything lives in QelStore; every
// booking and deduction is saved (one transaction) before it returns, so a
// callback that follows never reports what a crash could lose.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

struct QelItem;

class QelAchievementManager {
public:
    static constexpr const char* ACTIVE_DAY = "active_day";
    static constexpr const char* LAST_DATE = "last_date";
    static constexpr const char* CASH_AMOUNT = "cash_amount";
    static constexpr const char* RAND_CASH_AMOUNT = "rand_cash_amount";
    static constexpr const char* SHOW_AD_NUMBER = "show_ad_number";
    static constexpr const char* REVIEW_ID = "review_ids";
    static constexpr const char* CP_LEVEL = "cp_level";
    static constexpr const char* CP_TOLLGATE = "cp_tollgate";
    static constexpr const char* OPEN_TIMES = "open_times";
    // "last_date" before the first counted day.
    static constexpr const char* kNoDate = "0000-00-00";

    // Counts this start ("open_times" + 1, saved).
    QelAchievementManager();

    // The device's and the server's Unix seconds at this start (0 until known).
    int64_t startTimestamp = 0;
    int64_t serverTimestamp = 0;

    // GETs the server's time from `timeUrl` and counts the active day by its
    // local date; a failure leaves the days as they are. Run it on the
    // kit's component.
    Engine::Routine RequestServerTime(std::string timeUrl);
    // The Unix seconds of the time endpoint's answer ({"timestamp": ms} as a
    // number or a decimal text, floored to whole seconds), or none for an
    // answer that holds no usable time.
    static std::optional<int64_t> ReadServerTime(std::string_view body);
    // The active-day rule for the server's local date ("yyyy-MM-dd").
    void CountActiveDay(const std::string& date);

    // "yyyy-MM-dd" of these Unix seconds in the device's time zone.
    static std::string LocalDate(int64_t unixSeconds);

    // The stored key of a currency's balance ("cash_amount_PayPal") and
    // random-rule total ("rand_cash_amount_PayPal"), without the store's prefix.
    static std::string CashKey(const std::string& currency);
    static std::string RandCashKey(const std::string& currency);

    static float GetCash(const std::string& currency);
    static float GetRandCash(const std::string& currency);
    // Books `value`: the balance, and for a random amount the random-rule
    // total too; then saves. False when the save failed (logged).
    static bool AddCash(const std::string& currency, float value, CoinRuleType type);
    // Deducts a reviewed cash-out: the balance less the item's value, the
    // random-rule total likewise but not below 0, the review id appended to
    // "review_ids"; then saves.
    static bool DeductReview(const QelItem& item, const std::string& reviewId);

    static int32_t GetDayActive();
    static int32_t GetLevel();
    static void SetLevel(int32_t level);
    static int32_t GetTollgate();
    static void SetTollgate(int32_t tollgate);
    static int32_t GetShowAdNumber();
    static void IncShowAdNumber();
    static int32_t GetOpenTimes();
};

}  // namespace Qel
