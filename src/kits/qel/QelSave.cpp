/*
 * Turns balance, count and review operations into reads and writes of preference keys. It keeps no
 * copy of the figures, so two QelSave objects on one store work on the same ledger. The reviews
 * share one JSON text, so adding a record means reading, extending and rewriting the whole list.
 * The credit, debit and review setters return the object, so calls can be chained and closed with
 * Save.
 */
#include "kits/qel/QelSave.h"

#include <nlohmann/json.hpp>

#include "framework/utility/FormatArg.h"
#include "kits/qel/QelBase.h"

namespace Qel {
namespace {

std::string ReviewsText(const std::vector<QelReviewRecord>& records) {
    // Starting from an explicit array makes an empty list dump as "[]"; a default value would dump
    // as "null", which GetReviewID refuses.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QelReviewRecord& r : records) {
        list.push_back({{"currency", r.currency}, {"itemValue", r.itemValue}, {"reviewId", r.reviewId},
                        {"timestamp", r.timestamp}});
    }
    return list.dump();
}

}  // namespace

QelSave::QelSave() : QelSave(Engine::Prefs::Shared()) {}
QelSave::QelSave(Engine::Prefs& prefs) : prefs_(prefs) {}

QelSave& QelSave::AddCash(const std::string& currency, float cash) {
    // With a balance of 1.5 and a count of 2, a credit of 0.5 leaves 2.0 and 3. The count rises by
    // one whatever the amount, even for 0.
    prefs_.SetFloat(CashKey(currency), GetCash(currency) + cash);
    prefs_.SetInt(CollectKey(currency), GetCollect(currency) + 1);
    return *this;
}

QelSave& QelSave::SubCash(const std::string& currency, float cash) {
    prefs_.SetFloat(CashKey(currency), GetCash(currency) - cash);
    return *this;
}

float QelSave::GetCash(const std::string& currency) const { return prefs_.GetFloat(CashKey(currency), 0.0f); }

int32_t QelSave::GetCollect(const std::string& currency) const { return prefs_.GetInt(CollectKey(currency), 0); }

QelSave& QelSave::SaveReviewID(const std::string& currency, float itemValue, const std::string& reviewID, int64_t ts) {
    std::vector<QelReviewRecord> records = GetReviewID();
    records.push_back({currency, Vantor::FloatToText(itemValue), reviewID, std::to_string(ts)});
    WriteReviews(records);
    return *this;
}

std::vector<QelReviewRecord> QelSave::GetReviewID() const {
    if (!prefs_.HasKey(REVIEW_ID)) return {};
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is not
    // an array and so ends in fail below.
    const nlohmann::json list = nlohmann::json::parse(prefs_.GetString(REVIEW_ID), nullptr, false);
    const auto fail = [] {
        QelBase::LogWarning("load review error");
        return std::vector<QelReviewRecord>{};
    };
    if (!list.is_array()) return fail();
    std::vector<QelReviewRecord> records;
    for (const nlohmann::json& entry : list) {
        // One entry that is not an object rejects the whole list, including the records already
        // read.
        if (!entry.is_object()) return fail();
        // A member that is missing or not text reads as empty, as the list's
        // reader always did.
        const auto text = [&](const char* name) {
            auto it = entry.find(name);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        records.push_back({text("currency"), text("itemValue"), text("reviewId"), text("timestamp")});
    }
    return records;
}

void QelSave::CleanReviewID() {
    WriteReviews({});
    Save();
}

void QelSave::WriteReviews(const std::vector<QelReviewRecord>& records) {
    prefs_.SetString(REVIEW_ID, ReviewsText(records));
}

OrderedTextMap QelSave::GetAllAchievement(const std::vector<QelItem>& items) const {
    OrderedTextMap all;
    // Items that share a currency write the same two keys, so the map holds one pair per currency,
    // at the place of its first item.
    for (const QelItem& item : items) {
        all[CashKey(item.currency)] = Vantor::FloatToText(GetCash(item.currency));
        all[CollectKey(item.currency)] = std::to_string(GetCollect(item.currency));
    }
    all[REVIEW_ID] = ReviewsText(GetReviewID());
    return all;
}

void QelSave::Save() { prefs_.Save(); }

}  // namespace Qel
