#pragma once
// The kit package's ready-made ledger in the preferences store: a balance
// and a credit count per currency, and the list of cash-out reviews. Only
// CleanReviewID and Save flush the store; other writes wait for the next
// flush of anyone.
//
// The review list is a JSON array of objects with four texts, in this
// order: "currency", "itemValue", "reviewId", "timestamp"; an empty list is
// "[]".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "kits/qel/QelItem.h"
#include "kits/qel/QelOrderedMap.h"

namespace Qel {

struct QelReviewRecord {
    std::string currency;
    std::string itemValue;
    std::string reviewId;
    std::string timestamp;
    bool operator==(const QelReviewRecord&) const = default;
};

class QelSave {
public:
    // The key names (changeable before use).
    static inline std::string CASH_AMOUNT = "QEL_SDK_CASH_AMOUNT";
    static inline std::string CASH_COLLECT = "QEL_SDK_CASH_COLLECT";
    static inline std::string REVIEW_ID = "QEL_SDK_REVIEW_IDS";

    // On the process's preferences store, or another one (tests).
    QelSave();
    explicit QelSave(Engine::Prefs& prefs);

    // balance += cash, credit count += 1.
    QelSave& AddCash(const std::string& currency, float cash);
    // balance -= cash (it may go below 0); the count stays.
    QelSave& SubCash(const std::string& currency, float cash);
    float GetCash(const std::string& currency) const;
    // The number of credits to the currency.
    int32_t GetCollect(const std::string& currency) const;

    // Appends one record to the stored list.
    QelSave& SaveReviewID(const std::string& currency, float itemValue, const std::string& reviewID, int64_t ts);
    // The stored list; a text that is not such a list logs "load review
    // error" and gives an empty one (the text stays as it is).
    std::vector<QelReviewRecord> GetReviewID() const;
    // Stores "[]" and flushes.
    void CleanReviewID();

    // For each item's currency its balance and count key with their values
    // as text, then REVIEW_ID with the list's JSON text.
    OrderedTextMap GetAllAchievement(const std::vector<QelItem>& items) const;
    void Save();

private:
    static std::string CashKey(const std::string& currency) { return CASH_AMOUNT + "-" + currency; }
    static std::string CollectKey(const std::string& currency) { return CASH_COLLECT + "-" + currency; }
    void WriteReviews(const std::vector<QelReviewRecord>& records);

    Engine::Prefs& prefs_;
};

}  // namespace Qel
