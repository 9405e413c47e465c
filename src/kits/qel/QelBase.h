#pragma once
// The kit's plumbing: its log (every line starts with "qel:"), the number
// texts of its configuration, the encrypted exchange with its server and the
// plain GET of its time endpoint. The exchanges are routines: the caller
// starts them on the kit's component, so they end with it and their
// callbacks never outlive the kit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace Qel {

class QelBase {
public:
    static constexpr const char* kPrefix = "qel:";

    // Writes "qel:" + message to the platform log (a message that already
    // starts with "qel:" is written as it is, so no line says it twice).
    static void Log(std::string_view message, Engine::LogLevel level = Engine::LogLevel::Info);
    static void LogWarning(std::string_view message) { Log(message, Engine::LogLevel::Warning); }
    // Whether a line would go anywhere: hot paths skip building it otherwise.
    static bool Logging() { return Engine::Log::Enabled(); }

    // An identifier cut for a log line: its first 6 characters and "...",
    // enough to tell devices apart, not enough to be the id.
    static std::string ShortId(std::string_view id);

    // Decimal texts of the configuration (invariant, surrounding white space
    // allowed, no exponent needed); nullopt for anything else or a value
    // beyond the type.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int32_t> ParseInt(std::string_view text);

    // Whether the text looks like an e-mail address: a local part, one "@",
    // a domain with a dot, no white space.
    static bool CheckEmail(std::string_view mail);
    // Compares a and b by an operator word: "more" a > b, "moreThan" a >= b,
    // "less" a < b, "lessThan" a <= b, "equal" a == b; false for other words.
    static bool JudgeOp(std::string_view op, double a, double b);

    using PostSuccess = std::function<void(std::optional<std::string> /*plain answer, none if undecryptable*/)>;
    using Failure = std::function<void(long /*code: the HTTP status, 0 without an answer*/, std::string /*error*/)>;
    using GetSuccess = std::function<void(std::string /*body*/)>;

    // POSTs `json` encrypted with `key` (AES-ECB, PKCS7, Base64 text,
    // "Content-Type: text/plain", 15 s) and decrypts the answer. A transport
    // or HTTP error calls `fail` after the lines "qel: http request failed"
    // and "qel:" + error; an answer that does not decrypt logs the reason
    // and calls `success` with none.
    static Engine::Routine HttpPostJson(std::string url, std::string json, std::string key, PostSuccess success,
                                        Failure fail);
    // A plain GET (5 s); the body goes to `success` unchanged.
    static Engine::Routine HttpGET(std::string url, GetSuccess success, Failure fail);
};

}  // namespace Qel
