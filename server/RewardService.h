#pragma once
// The four endpoints as plain functions of the request: no sockets here, so
// every rule is reachable from a test and the HTTP layer stays thin.
//
// The kit endpoints speak the kit's encryption both ways: the body is Base64
// text of the JSON's UTF-8 bytes under AES-128-ECB with PKCS7 padding, keyed
// by the shared secret. Anything that does not decrypt to the expected shape
// is answered with a 4xx status and a short plain-text reason. Safe from any
// thread (the store serialises its own work).

#include <optional>
#include <string>
#include <string_view>

#include "server/EconomyConfig.h"
#include "server/RewardStore.h"

namespace RewardServer {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Why a request was refused (4xx/5xx): one log line, never the secret or the body.
    std::string problem;
};

class RewardService {
public:
    static constexpr size_t kKitBodyLimit = 64 * 1024;
    static constexpr size_t kTrackBodyLimit = 4 * 1024 * 1024;
    // Longest request id kept for exactly-once submissions.
    static constexpr size_t kMaxRequestId = 128;

    RewardService(const EconomyConfig& economy, RewardStore& store, std::string secret);

    // POST /mulitConfigV2_1
    Reply Configuration(std::string_view body);
    // POST /submitV2_1
    Reply Submit(std::string_view body);
    // GET /timestamp
    Reply Timestamp();
    // POST /logstores/sdklog/track, with its two headers when present.
    Reply Track(std::string_view body, std::optional<std::string_view> bodyRawSize,
                std::optional<std::string_view> apiVersion);

    // The e-mail syntax check of cash-out submissions.
    static bool IsEmailAddress(std::string_view text);

private:
    // Decrypts a kit body; nullopt with `refusal` filled when it does not.
    std::optional<std::string> Open(std::string_view body, Reply& refusal) const;
    Reply Sealed(const std::string& answerJson) const;

    const EconomyConfig& economy_;
    RewardStore& store_;
    const std::string secret_;
};

}  // namespace RewardServer
