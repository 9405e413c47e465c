#include "kits/qel/QelBase.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/net/HttpClient.h"
#include "kits/qel/QelAes.h"

namespace Qel {
namespace {

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The number's text without white space and a leading '+', or nullopt when
// nothing is left.
std::optional<std::string_view> NumberText(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    return text;
}

void ReportFailure(const Engine::HttpResult& result, const QelBase::Failure& fail) {
    QelBase::LogWarning("qel: http request failed");
    QelBase::LogWarning(result.error);
    if (fail) fail(result.status, result.error);
}

}  // namespace

void QelBase::Log(std::string_view message, Engine::LogLevel level) {
    if (!Engine::Log::Enabled()) return;
    if (message.starts_with(kPrefix)) {
        Engine::Log::Write(level, message);
    } else {
        std::string line;
        line.reserve(message.size() + 4);
        line.append(kPrefix).append(message);
        Engine::Log::Write(level, line);
    }
}

std::string QelBase::ShortId(std::string_view id) {
    constexpr size_t kShown = 6;
    if (id.size() <= kShown) return std::string(id.empty() ? "" : "...");
    return std::string(id.substr(0, kShown)) + "...";
}

std::optional<float> QelBase::ParseFloat(std::string_view text) {
    std::optional<std::string_view> t = NumberText(text);
    if (!t) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != t->data() + t->size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int32_t> QelBase::ParseInt(std::string_view text) {
    std::optional<std::string_view> t = NumberText(text);
    if (!t) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), value);
    if (ec != std::errc() || end != t->data() + t->size()) return std::nullopt;
    return value;
}

bool QelBase::CheckEmail(std::string_view mail) {
    const size_t at = mail.find('@');
    if (at == std::string_view::npos || at == 0 || mail.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : mail) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    const std::string_view domain = mail.substr(at + 1);
    const size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() && domain.front() != '.' &&
           domain.find("..") == std::string_view::npos;
}

bool QelBase::JudgeOp(std::string_view op, double a, double b) {
    if (op == "more") return a > b;
    if (op == "moreThan") return a >= b;
    if (op == "less") return a < b;
    if (op == "lessThan") return a <= b;
    if (op == "equal") return a == b;
    return false;
}

Engine::Routine QelBase::HttpPostJson(std::string url, std::string json, std::string key, PostSuccess success,
                                      Failure fail) {
    std::optional<std::string> body = QelAes::AesEncryptor_Base64(json, key);
    if (!body) {
        // The line above says why (a key of the wrong length); nothing was sent.
        if (fail) fail(-1, "the request could not be encrypted");
        co_return;
    }
    Engine::HttpRequest request = Engine::HttpRequest::Post(std::move(url), std::move(*body));
    request.headers.emplace_back("Content-Type", "text/plain");
    request.timeout = std::chrono::seconds(15);
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(std::move(request));
    if (!result.Ok()) {
        ReportFailure(result, fail);
        co_return;
    }
    std::optional<std::string> plain = QelAes::AesDecryptor_Base64(result.Text(), key);
    if (success) success(std::move(plain));
}

Engine::Routine QelBase::HttpGET(std::string url, GetSuccess success, Failure fail) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(std::move(url));
    request.timeout = std::chrono::seconds(5);
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(std::move(request));
    if (!result.Ok()) {
        ReportFailure(result, fail);
        co_return;
    }
    if (success) success(result.Text());
}

}  // namespace Qel
