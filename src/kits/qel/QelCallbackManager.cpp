#include "kits/qel/QelCallbackManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "config/settings/ServiceSettings.h"
#include "engine/core/Application.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/HttpRequest.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelSdk.h"
#include "kits/qel/QelStore.h"

namespace Qel {
namespace {

// The answer's time stamp: any JSON number (a server may write it as
// 1714550400.0), whole seconds towards the past; nullopt for anything else
// or a value no 64-bit time holds. By now the server has kept the review,
// so a usable time must not turn it into a failure the ledger never sees.
std::optional<int64_t> TimestampOf(const nlohmann::json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 as a double: the first value beyond int64, where the cast stops being defined.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
        return static_cast<int64_t>(std::floor(d));
    }
    return std::nullopt;
}

}  // namespace

struct QelCallbackManager::Submission {
    std::string requestId;
    QelItem item;
    ReviewSuccess success;
    ReviewFail fail;
    std::string json;     // what is sent, every time
    std::string logJson;  // the same with the player's ids and addresses cut
};

QelCallbackManager::QelCallbackManager(QelSdk& sdk) : qelSdk(sdk) {}

void QelCallbackManager::SendReview(const std::string& email, const std::string& account, const QelItem& item,
                                    ReviewSuccess success, ReviewFail fail) {
    auto s = std::make_shared<Submission>();
    s->requestId = Engine::SecureRandom::Hex(16);
    s->item = item;
    s->success = std::move(success);
    s->fail = std::move(fail);
    const InitInfo& info = qelSdk.initInfo;
    nlohmann::ordered_json achievement = nlohmann::ordered_json::object();
    for (const auto& [key, value] : QelStore::GetAll()) achievement[key] = value;
    const auto request = [&](bool forLog) {
        const auto cut = [forLog](const std::string& text) { return forLog ? QelBase::ShortId(text) : text; };
        nlohmann::ordered_json json = {
            {"gameId", info.gameId},
            {"packageName", info.packageName},
            {"system", "android"},
            {"deviceId", cut(info.deviceId)},
            {"idfa", cut(info.idfa)},
            {"cashInfo",
             {{"amount", static_cast<double>(QelAchievementManager::GetCash(item.currency))},
              {"paypalAccount", cut(account)},
              {"email", cut(email)},
              {"itemName", item.name},
              {"itemValue", static_cast<double>(item.value)},
              {"itemCurrency", item.currency}}},
            {"achievement", achievement},
            {"requestId", s->requestId}};
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    s->json = request(false);
    s->logJson = request(true);
    ++pending_;
    Engine::Application::Current().Routines().Start(qelSdk, Run(std::move(s)));
}

Engine::Routine QelCallbackManager::Run(std::shared_ptr<Submission> s) {
    const std::string url = Vantor::ServiceSettings::Current().submitUrl;
    for (int attempt = 1;; ++attempt) {
        QelBase::Log(Engine::HttpUrlForLog(url) + " : " + s->logJson);
        std::optional<std::string> answer;
        bool answered = false;
        long code = 0;
        std::string error;
        co_await QelBase::HttpPostJson(
            url, s->json, Vantor::ServiceSettings::Current().secret,
            [&](std::optional<std::string> plain) {
                answered = true;
                answer = std::move(plain);
            },
            [&](long c, std::string e) {
                code = c;
                error = std::move(e);
            });
        if (answered) {
            Finish(*s, answer.value_or(""));
            co_return;
        }
        // An HTTP status is an answer; only a transfer that got none is sent again.
        if (code != 0 || attempt >= kSendTimes) {
            --pending_;
            if (s->fail) s->fail(code, error);
            co_return;
        }
        QelBase::LogWarning("no answer to review request " + s->requestId + ", sending it again in 2 seconds");
        co_await Engine::Wait::Seconds(kResendSeconds);
    }
}

QelCallbackManager::ReviewAnswer QelCallbackManager::ReadReviewAnswer(std::string_view text) {
    ReviewAnswer out;
    const auto unreadable = [&](const char* reason) {
        out.verdict = ReviewAnswer::Verdict::Unreadable;
        out.message = reason;
        return out;
    };
    if (text.empty()) return unreadable("the answer could not be decrypted");
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object()) return unreadable("the answer is not a JSON object");
    auto verdict = answer.find("isSuccess");
    if (verdict == answer.end() || !verdict->is_boolean()) return unreadable("the answer has no isSuccess");
    if (!verdict->get<bool>()) {
        auto m = answer.find("msg");
        out.verdict = ReviewAnswer::Verdict::Refused;
        out.message = m != answer.end() && m->is_string() ? m->get<std::string>() : std::string();
        return out;
    }
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return unreadable("the answer has no data");
    auto id = data->find("reviewId");
    if (id == data->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        return unreadable("the answer has no reviewId");
    }
    auto ts = data->find("timestamp");
    const std::optional<int64_t> timestamp = ts == data->end() ? std::nullopt : TimestampOf(*ts);
    if (!timestamp) return unreadable("the answer has no timestamp");
    out.verdict = ReviewAnswer::Verdict::Accepted;
    out.reviewId = id->get<std::string>();
    out.timestamp = *timestamp;
    return out;
}

void QelCallbackManager::Finish(Submission& s, const std::string& text) {
    --pending_;
    if (QelBase::Logging()) QelBase::Log("ready to parse " + Engine::Log::Escape(text));
    const ReviewAnswer answer = ReadReviewAnswer(text);
    switch (answer.verdict) {
        case ReviewAnswer::Verdict::Unreadable:
            QelBase::LogWarning("review answer refused: " + answer.message);
            if (s.fail) s.fail(-1, answer.message);
            return;
        case ReviewAnswer::Verdict::Refused:
            QelBase::LogWarning("review is not pass right now. reason:" + Engine::Log::Escape(answer.message));
            if (s.fail) s.fail(-1, "review is not pass right now." + answer.message);
            return;
        case ReviewAnswer::Verdict::Accepted:
            QelAchievementManager::DeductReview(s.item, answer.reviewId);
            if (s.success) s.success(answer.reviewId, answer.timestamp);
            return;
    }
}

}  // namespace Qel
