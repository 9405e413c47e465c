/*
 * Turns the body of each reward request into a reply, with no HTTP handling of its own.
 * Configuration requests and cash-out submissions take the same path: decrypt, parse, check the
 * shape, ask the store, then encrypt the answer. Bodies that cannot be read get a plain-text error
 * with a status, while readable requests that a rule turns down get an encrypted answer with
 * isSuccess false. Log uploads and the clock travel unencrypted. Store exceptions are caught in
 * the handlers and become a 500 reply.
 */
#include "server/RewardService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "server/NumberText.h"
#include "engine/crypto/SecureRandom.h"

namespace RewardServer {
namespace {

using Json = nlohmann::json;

constexpr const char* kAllAmount = "AllAmount";
constexpr size_t kMaxEmail = 254;
constexpr size_t kMaxText = 256;

// The reason is copied into the body before it is moved into problem; the other way round the body
// could end up empty.
Reply Refuse(int status, std::string reason) {
    Reply r;
    r.status = status;
    r.body = reason;
    r.problem = std::move(reason);
    return r;
}

// The caller gets a general sentence in the body, and the exception's own text goes to problem
// alone.
Reply Failed(const std::exception& e) {
    Reply r = Refuse(500, "the server could not store the request");
    r.problem = std::string("store: ") + e.what();
    return r;
}

// Gives the answer's JSON text and not a Reply, because Submit may hand that text to the store
// before it is encrypted.
std::string Refusal(const std::string& msg) { return Json{{"isSuccess", false}, {"msg", msg}}.dump(); }

// A member that is absent reads as empty; one of another type is a shape error.
bool OptionalText(const Json& object, const char* name, std::string& out, std::string& error) {
    auto it = object.find(name);
    // Absent and null both succeed without touching out, so the result is empty only if the caller
    // passed in an empty string.
    if (it == object.end() || it->is_null()) return true;
    // The limit counts bytes, not characters, so accented or non-Latin text reaches it sooner.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxText) {
        error = std::string("\"") + name + "\" must be a text of at most 256 bytes";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool RequiredText(const Json& object, const char* name, std::string& out, std::string& error) {
    // Only the member's presence is required. A null or "" passes and leaves the text empty; for
    // email, RuleRefusal then answers "invalid email".
    if (!object.contains(name)) {
        error = std::string("missing \"") + name + "\"";
        return false;
    }
    return OptionalText(object, name, out, error);
}

bool RequiredNumber(const Json& object, const char* name, double& out, std::string& error) {
    auto it = object.find(name);
    // A number written as text, such as "10", is refused here, unlike in LedgerValue.
    if (it == object.end() || !it->is_number()) {
        error = std::string("\"") + name + "\" must be a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

// A ledger value of the achievement map: the kit writes texts, a number is read too.
int LedgerValue(const Json& achievement, const std::string& key) {
    auto it = achievement.find(key);
    if (it == achievement.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        if (std::optional<long long> n = ParseInteger(it->get_ref<const std::string&>())) {
            // Clamped because a bare cast could wrap: "3000000000" reads as 2147483647, where
            // wrapping to 32 bits would give -1294967296 and fail a condition the player had met.
            return static_cast<int>(std::clamp<long long>(*n, INT32_MIN, INT32_MAX));
        }
    }
    // Fractions, texts that are not whole numbers and other types count as 0, the same as a
    // missing entry, so they cannot meet a condition above 0.
    return 0;
}

// What ReadSubmission takes from the JSON. The amounts stay double so that RuleRefusal can check
// their range before narrowing them, and achievement starts as an object so that lookups and
// dump() work when the request has none.
struct Submission {
    std::string gameId, deviceId, requestId;
    std::string email, account, itemName, itemCurrency;
    double amount = 0, itemValue = 0;
    Json achievement = Json::object();
};

// The shape of a submission; empty on success, else why not.
std::string ReadSubmission(const Json& root, Submission& s) {
    std::string error, ignored;
    if (!root.is_object()) return "the submission must be a JSON object";
    // packageName, system and idfa are checked for type and length like the others, but their
    // values are dropped.
    if (!OptionalText(root, "gameId", s.gameId, error) || !OptionalText(root, "deviceId", s.deviceId, error) ||
        !OptionalText(root, "packageName", ignored, error) || !OptionalText(root, "system", ignored, error) ||
        !OptionalText(root, "idfa", ignored, error) || !OptionalText(root, "requestId", s.requestId, error)) {
        return error;
    }
    // OptionalText has already let through up to 256 bytes; the id has this tighter limit of its
    // own.
    if (s.requestId.size() > RewardService::kMaxRequestId) return "\"requestId\" is longer than 128 bytes";
    auto cash = root.find("cashInfo");
    if (cash == root.end() || !cash->is_object()) return "\"cashInfo\" must be an object";
    if (!RequiredNumber(*cash, "amount", s.amount, error) || !RequiredNumber(*cash, "itemValue", s.itemValue, error) ||
        !RequiredText(*cash, "email", s.email, error) || !RequiredText(*cash, "itemName", s.itemName, error) ||
        !RequiredText(*cash, "itemCurrency", s.itemCurrency, error) ||
        !OptionalText(*cash, "paypalAccount", s.account, error)) {
        return "cashInfo: " + error;
    }
    // A null achievement is treated as absent: the map stays empty and each ledger value reads as
    // 0.
    if (auto a = root.find("achievement"); a != root.end() && !a->is_null()) {
        if (!a->is_object()) return "\"achievement\" must be an object";
        // The kit sends a flat map of ledger values. A nested one is no
        // ledger, and copying or storing a deep tree of it recurses once per
        // level: enough levels fit in a body to overrun a server thread's stack.
        for (const auto& member : a->items()) {
            if (member.value().is_structured()) return "\"achievement\" values must be texts or numbers";
        }
        s.achievement = *a;
    }
    return {};
}

// Why the economy refuses this cash-out, or empty when it may be stored.
std::string RuleRefusal(const EconomyConfig& economy, const Submission& s) {
    // The checks run in a fixed order and the first that fails names the reason, so a bad email
    // hides an unknown item.
    if (!RewardService::IsEmailAddress(s.email)) return "invalid email";
    const CurrencyEconomy* currency = economy.FindCurrency(s.itemCurrency);
    if (!currency) return "unknown currency";
    // The kit keeps amounts as float32; compare them as the kit sees them.
    // Numbers beyond float32's range have no such value.
    const double limit = std::numeric_limits<float>::max();
    // Must come before the casts below, since converting a double beyond float's range is
    // undefined; 1e39 is refused here. The negated form also refuses NaN, which fails every
    // comparison.
    if (!(std::fabs(s.itemValue) <= limit) || !(std::fabs(s.amount) <= limit)) return "invalid amount";
    const float value = static_cast<float>(s.itemValue);
    const float amount = static_cast<float>(s.amount);
    // The whole-balance cash-out has no item in the economy to match, so no conditions apply. With
    // an amount of 12.5, a value of 12.5 passes and 13 or 0 is refused.
    if (s.itemName == kAllAmount) {
        if (!(value > 0) || value > amount) return "invalid amount";
        return {};
    }
    const CashItem* item = currency->FindItem(s.itemName);
    if (!item) return "unknown item";
    // Exact equality works because both sides are float32: 0.1 from the JSON narrows to the same
    // float as 0.1f, while the unnarrowed double would differ.
    if (value != item->value) return "item value mismatch";
    if (amount < value) return "balance too low";
    for (const ItemCondition& c : item->conditions) {
        // A condition named cp_level with value 5 looks up "QEL_cp_level"; 5 passes, 4 or a
        // missing entry fails.
        if (LedgerValue(s.achievement, "QEL_" + c.name) < c.value) return "conditions not met";
    }
    return {};
}

}  // namespace

RewardService::RewardService(const EconomyConfig& economy, RewardStore& store, std::string secret)
    : economy_(economy), store_(store), secret_(std::move(secret)) {}

bool RewardService::IsEmailAddress(std::string_view text) {
    if (text.empty() || text.size() > kMaxEmail) return false;
    const size_t at = text.find('@');
    // Refusing an @ at position 0 also guarantees a non-empty local part, which front() and back()
    // below need.
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    if (local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned value matters: where char is signed, UTF-8 bytes from 0x80 up would be
        // negative, compare as below 0x20 and be refused.
        if (u <= 0x20 || u == 0x7f || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' || c == '(' || c == ')' ||
            c == '[' || c == ']' || c == '\\') {
            return false;
        }
    }
    // A domain of dot-separated labels with a top level of two or more letters.
    const size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos || domain.front() == '.' || domain.size() - lastDot - 1 < 2) return false;
    if (domain.find("..") != std::string_view::npos || local.find("..") != std::string_view::npos) return false;
    for (char c : domain) {
        // Bytes from 0x80 up are let through, so domains written in UTF-8 are accepted.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && static_cast<unsigned char>(c) < 0x80) {
            return false;
        }
    }
    return true;
}

// On nullopt, refusal holds the finished reply and the caller returns it as it is; on success
// refusal is left alone. The size is checked first, so an oversized body is never decoded.
std::optional<std::string> RewardService::Open(std::string_view body, Reply& refusal) const {
    if (body.size() > kKitBodyLimit) {
        refusal = Refuse(413, "body larger than 64 KB");
        return std::nullopt;
    }
    std::optional<Engine::Cipher::Bytes> bytes = Engine::Cipher::Base64Decode(body);
    if (!bytes || bytes->empty()) {
        refusal = Refuse(400, "body is not Base64");
        return std::nullopt;
    }
    std::optional<std::string> plain = Engine::Cipher::DecryptAes128Ecb(*bytes, secret_);
    if (!plain) {
        refusal = Refuse(400, "body does not decrypt (wrong key or padding)");
        return std::nullopt;
    }
    return plain;
}

// Rule refusals pass through here as well and keep the Reply's default status, so a client has to
// read isSuccess to tell them from a success.
Reply RewardService::Sealed(const std::string& answerJson) const {
    Reply r;
    std::optional<std::string> sealed = Engine::Cipher::EncryptToBase64(answerJson, secret_);
    if (!sealed) return Refuse(500, "the answer could not be encrypted");
    r.body = std::move(*sealed);
    return r;
}

Reply RewardService::Configuration(std::string_view body) {
    Reply refusal;
    std::optional<std::string> plain = Open(body, refusal);
    if (!plain) return refusal;
    // With exceptions switched off, a syntax error comes back as a discarded value, which has to
    // be tested before root is used.
    const Json root = Json::parse(*plain, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Refuse(400, "the request is not a JSON object");
    std::string gameId, deviceId, channel, appVersion, ignored, error;
    for (const char* name : {"system", "idfa", "packageName"}) {
        if (!OptionalText(root, name, ignored, error)) return Refuse(400, error);
    }
    if (!OptionalText(root, "gameId", gameId, error) || !OptionalText(root, "deviceId", deviceId, error) ||
        !OptionalText(root, "channel", channel, error) || !OptionalText(root, "appVersion", appVersion, error)) {
        return Refuse(400, error);
    }
    if (deviceId.empty()) return Sealed(Refusal("missing deviceId"));
    if (gameId.empty()) return Sealed(Refusal("missing gameId"));
    try {
        // The device is reported to the store before the block check, so blocked devices are
        // reported too.
        store_.TouchDevice(deviceId, channel, appVersion, Engine::DeviceClock::NowSeconds());
        if (store_.IsBlocked(deviceId)) return Sealed(Refusal("device blocked"));
    } catch (const std::exception& e) {
        return Failed(e);
    }
    return Sealed(economy_.AnswerText());
}

Reply RewardService::Submit(std::string_view body) {
    Reply refusal;
    std::optional<std::string> plain = Open(body, refusal);
    if (!plain) return refusal;
    const Json root = Json::parse(*plain, nullptr, false);
    if (root.is_discarded()) return Refuse(400, "the request is not JSON");
    Submission s;
    if (std::string shape = ReadSubmission(root, s); !shape.empty()) return Refuse(400, shape);
    if (s.deviceId.empty()) return Sealed(Refusal("missing deviceId"));
    if (s.gameId.empty()) return Sealed(Refusal("missing gameId"));
    try {
        const int64_t now = Engine::DeviceClock::NowSeconds();
        if (!s.requestId.empty()) {
            // A repeated requestId gets its first answer again, ahead of the block and rule
            // checks, so a retry gets the same result even if the device has been blocked since.
            // Without an id, each submission is judged anew.
            if (std::optional<std::string> first = store_.FindAnswer(s.deviceId, s.requestId)) return Sealed(*first);
        }
        std::string reason = store_.IsBlocked(s.deviceId) ? "device blocked" : RuleRefusal(economy_, s);
        if (!reason.empty()) {
            std::string answer = Refusal(reason);
            // The text KeepAnswer returns is what gets sent, not the one built here, so the store
            // has the last word if another thread handled the same id after the lookup above.
            if (!s.requestId.empty()) answer = store_.KeepAnswer(s.deviceId, s.requestId, answer, now);
            return Sealed(answer);
        }
        ReviewRecord review;
        review.reviewId = Engine::SecureRandom::Hex(16);
        review.deviceId = s.deviceId;
        review.currency = s.itemCurrency;
        review.itemName = s.itemName;
        // RuleRefusal has already limited both numbers to float32's range, so these casts are
        // defined.
        review.itemValue = static_cast<float>(s.itemValue);
        review.amount = static_cast<float>(s.amount);
        review.email = s.email;
        review.account = s.account;
        review.achievement = s.achievement.dump();
        review.time = now;
        // The store determines the outcome and the callback words the answer for it; any outcome
        // but AlreadyPending is reported as stored. The callback reads review by reference, so
        // review must not change or be moved from during the call.
        const std::string answer = store_.SubmitReview(review, s.requestId, [&](ReviewOutcome outcome) {
            if (outcome == ReviewOutcome::AlreadyPending) return Refusal("a review of this item is pending");
            Engine::Log::Info("review " + review.reviewId + " stored: device " + review.deviceId + ", " +
                              review.currency + " " + review.itemName + " " + Float32Text(review.itemValue));
            return Json{{"isSuccess", true}, {"data", {{"reviewId", review.reviewId}, {"timestamp", review.time}}}}.dump();
        });
        return Sealed(answer);
    } catch (const std::exception& e) {
        return Failed(e);
    }
}

// This is in milliseconds, whereas the timestamp in a submission's answer is in seconds. The store
// is not involved.
Reply RewardService::Timestamp() {
    Reply r;
    r.contentType = "application/json";
    r.body = Json{{"timestamp", Engine::DeviceClock::NowMillis()}}.dump();
    return r;
}

Reply RewardService::Track(std::string_view body, std::optional<std::string_view> bodyRawSize,
                           std::optional<std::string_view> apiVersion) {
    if (body.size() > kTrackBodyLimit) return Refuse(413, "body larger than 4 MB");
    if (!apiVersion || apiVersion->empty()) return Refuse(400, "missing x-log-apiversion");
    if (!bodyRawSize) return Refuse(400, "missing x-log-bodyrawsize");
    std::optional<long long> declared = ParseInteger(*bodyRawSize);
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. A body
    // of 120 bytes needs a header of "120"; blanks around it are allowed.
    if (!declared || *declared < 0 || static_cast<unsigned long long>(*declared) != body.size()) {
        return Refuse(400, "x-log-bodyrawsize does not match the body's length");
    }
    const Json root = Json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Refuse(400, "the body is not a JSON object");
    auto logs = root.find("__logs__");
    if (logs == root.end() || !logs->is_array()) return Refuse(400, "\"__logs__\" must be an array");
    // Read once, so all logs of a batch share the same receive time.
    const int64_t received = Engine::DeviceClock::NowMillis();
    std::vector<EventRecord> events;
    events.reserve(logs->size());
    for (const Json& log : *logs) {
        if (!log.is_object()) return Refuse(400, "every log must be a map of texts");
        for (const auto& member : log.items()) {
            // Also protects the value() calls below, which throw on a member that is not a string;
            // they stand outside the try block. One bad log refuses the whole batch, as nothing
            // has been stored yet.
            if (!member.value().is_string()) return Refuse(400, "every log must be a map of texts");
        }
        EventRecord e;
        e.deviceId = log.value("deviceId", "");
        e.ev = log.value("ev", "");
        e.clientTs = log.value("clientTs", "");
        e.logIndex = log.value("logIndex", "");
        // Keeps the whole log, including members that have no field of their own in EventRecord.
        e.body = log.dump();
        e.received = received;
        events.push_back(std::move(e));
    }
    try {
        // An empty batch skips the store and is answered with a count of 0.
        if (!events.empty()) store_.AddEvents(events);
    } catch (const std::exception& e) {
        return Failed(e);
    }
    Reply r;
    r.contentType = "application/json";
    r.body = Json{{"count", events.size()}}.dump();
    return r;
}

}  // namespace RewardServer
