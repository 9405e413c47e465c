#include "kits/qel/QelAchievementManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/DeviceClock.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelItem.h"
#include "kits/qel/QelStore.h"

namespace Qel {
namespace {

// Whole milliseconds of the time answer ({"timestamp": n} as a number or a
// decimal text), or nullopt.
std::optional<int64_t> AnswerMillis(std::string_view body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    auto it = answer.find("timestamp");
    if (it == answer.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        const double ms = it->get<double>();
        // Far beyond any date a phone shows; also keeps the cast defined.
        if (!std::isfinite(ms) || std::fabs(ms) > 1e15) return std::nullopt;
        return static_cast<int64_t>(std::floor(ms));
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int64_t ms = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return ms;
    }
    return std::nullopt;
}

// Rounds down also for times before 1970, where plain division rounds toward zero: 1999 gives 1,
// and -1500 gives -1 - 1 = -2.
int64_t FloorDiv1000(int64_t ms) { return ms / 1000 - ((ms % 1000 != 0) && (ms < 0)); }

}  // namespace

QelAchievementManager::QelAchievementManager() {
    startTimestamp = Engine::DeviceClock::NowSeconds();
    // Each construction adds a start, so build the manager once per run.
    QelStore::AddInt(OPEN_TIMES, 1);
    QelStore::Save();
}

Engine::Routine QelAchievementManager::RequestServerTime(std::string timeUrl) {
    std::optional<std::string> body;
    long code = 0;
    std::string error;
    co_await QelBase::HttpGET(
        std::move(timeUrl), [&](std::string text) { body = std::move(text); },
        [&](long c, std::string e) {
            code = c;
            error = std::move(e);
        });
    std::optional<int64_t> seconds;
    if (body) {
        seconds = ReadServerTime(*body);
        if (!seconds) {
            code = -1;
            error = "the answer holds no timestamp";
        }
    }
    if (!seconds) {
        QelBase::LogWarning("cal timestamp error " + std::to_string(code) + " " + error);
        co_return;
    }
    serverTimestamp = *seconds;
    const std::string date = LocalDate(serverTimestamp);
    QelBase::Log("call timestamp succes and get " + date);
    CountActiveDay(date);
}

std::optional<int64_t> QelAchievementManager::ReadServerTime(std::string_view body) {
    const std::optional<int64_t> ms = AnswerMillis(body);
    if (!ms) return std::nullopt;
    return FloorDiv1000(*ms);
}

void QelAchievementManager::CountActiveDay(const std::string& date) {
    // A count of 0 means no day has been counted yet, so the first date is recorded without being
    // compared.
    if (QelStore::GetInt(ACTIVE_DAY) == 0) {
        QelStore::SetInt(ACTIVE_DAY, 1);
        QelStore::SetString(LAST_DATE, date);
    } else if (date != QelStore::GetString(LAST_DATE, kNoDate)) {
        QelBase::Log("date has updated and reset some achieve");
        QelStore::AddInt(ACTIVE_DAY, 1);
        QelStore::SetString(LAST_DATE, date);
    }
    QelStore::Save();
}

std::string QelAchievementManager::LocalDate(int64_t unixSeconds) {
    // localtime_r fills the caller's struct, so no static buffer is shared between calls.
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    ::localtime_r(&t, &local);
    // "yyyy-MM-dd" takes ten characters and a terminator, which leaves room for longer years.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string QelAchievementManager::CashKey(const std::string& currency) {
    return std::string(CASH_AMOUNT) + "_" + currency;
}

std::string QelAchievementManager::RandCashKey(const std::string& currency) {
    return std::string(RAND_CASH_AMOUNT) + "_" + currency;
}

float QelAchievementManager::GetCash(const std::string& currency) { return QelStore::GetFloat(CashKey(currency)); }

float QelAchievementManager::GetRandCash(const std::string& currency) {
    return QelStore::GetFloat(RandCashKey(currency));
}

// Both totals change before the single save, so they are stored together. A fixed amount leaves
// the random-rule total alone, and with it the tier a RandCostTotalCashRule picks.
bool QelAchievementManager::AddCash(const std::string& currency, float value, CoinRuleType type) {
    QelStore::AddFloat(CashKey(currency), value);
    if (type == CoinRuleType::Rand) QelStore::AddFloat(RandCashKey(currency), value);
    return QelStore::Save();
}

bool QelAchievementManager::DeductReview(const QelItem& item, const std::string& reviewId) {
    QelStore::SetFloat(CashKey(item.currency), GetCash(item.currency) - item.value);
    // A cash-out may include fixed amounts that this total never held, hence the floor. With
    // balance 8, random total 3 and an item of 5, the balance becomes 3 and this total 0.
    QelStore::SetFloat(RandCashKey(item.currency), std::max(0.0f, GetRandCash(item.currency) - item.value));
    // The comma is written ahead of the first id too, so code that splits the list must expect a
    // leading separator.
    QelStore::SetString(REVIEW_ID, QelStore::GetString(REVIEW_ID) + "," + reviewId);
    return QelStore::Save();
}

int32_t QelAchievementManager::GetDayActive() { return QelStore::GetInt(ACTIVE_DAY); }
int32_t QelAchievementManager::GetLevel() { return QelStore::GetInt(CP_LEVEL); }
int32_t QelAchievementManager::GetTollgate() { return QelStore::GetInt(CP_TOLLGATE); }
int32_t QelAchievementManager::GetShowAdNumber() { return QelStore::GetInt(SHOW_AD_NUMBER); }
int32_t QelAchievementManager::GetOpenTimes() { return QelStore::GetInt(OPEN_TIMES); }

// Replaces the stored level rather than raising it, so a lower value takes effect as well.
void QelAchievementManager::SetLevel(int32_t level) {
    QelStore::SetInt(CP_LEVEL, level);
    QelStore::Save();
}

void QelAchievementManager::SetTollgate(int32_t tollgate) {
    QelStore::SetInt(CP_TOLLGATE, tollgate);
    QelStore::Save();
}

void QelAchievementManager::IncShowAdNumber() {
    QelStore::AddInt(SHOW_AD_NUMBER, 1);
    QelStore::Save();
}

}  // namespace Qel
