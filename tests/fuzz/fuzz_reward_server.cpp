// The reward server's outside input, through the functions its HTTP
// handlers call (no sockets): the configuration request, the cash-out
// submission, the analytics upload and the operator's commands, against the
// sample economy and a real SQLite store in the private data folder (a new
// one for every input).
//
// The input is up to four steps separated by lines "====". A step's first
// line names it, the rest is its body:
//   config, submit              the body is the JSON the kit sends, sealed
//                               with the secret as the kit would
//   config-raw, submit-raw      the body goes as it is (Base64 or not)
//   track                       the upload body with both headers right
//   track-headers               the next line is "SIZE VERSION" (either may
//                               be "-" for a missing header), then the body
//   command                     one argument a line; "--data DIR" is added
// A step of another name is skipped; so is "serve", which blocks.
//
// Checked: nothing crashes or throws; every refusal has a reason and a 4xx
// status (a 500 means the store failed, which a sound request never makes
// it do); a kit answer opens with the secret, and the cash-reward kit reads
// a submission's answer as accepted or refused, never as unreadable; the
// configuration answer is the economy's; an upload's count is its number of
// logs; a command exits 0, 1 or 2, and what it prints on success is JSON a
// line.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/DeviceClock.h"
#include "engine/crypto/Cipher.h"
#include "kits/qel/QelCallbackManager.h"
#include "server/EconomyConfig.h"
#include "server/RewardService.h"
#include "server/ServerProgram.h"
#include "server/SqliteRewardStore.h"

using namespace RewardServer;
using Json = nlohmann::json;

namespace {

constexpr std::string_view kSecret = "Sx7qLm2PzT9wKd4R";
constexpr size_t kMaxSteps = 4;

struct Step {
    std::string name;
    std::string body;
};

std::vector<Step> ReadSteps(std::string_view text) {
    std::vector<Step> steps;
    constexpr std::string_view kSeparator = "\n====\n";
    while (steps.size() < kMaxSteps) {
        const size_t end = text.find(kSeparator);
        std::string_view part = text.substr(0, end);
        const size_t newline = part.find('\n');
        Step step;
        step.name = std::string(part.substr(0, newline));
        if (newline != std::string_view::npos) step.body = std::string(part.substr(newline + 1));
        steps.push_back(std::move(step));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + kSeparator.size());
    }
    return steps;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void CheckRefusal(const Reply& reply) {
    if (reply.status == 200) {
        FUZZ_CHECK(reply.problem.empty());
        return;
    }
    if (reply.status == 500) std::fprintf(stderr, "500: %s\n", reply.problem.c_str());
    FUZZ_CHECK(reply.status == 400 || reply.status == 413);
    FUZZ_CHECK(!reply.problem.empty() && !reply.body.empty());
}

// The decrypted answer of a kit endpoint, a JSON object with "isSuccess".
Json OpenKitAnswer(const Reply& reply, std::string& plainOut) {
    std::optional<std::string> plain = Engine::Cipher::DecryptFromBase64(reply.body, kSecret);
    FUZZ_CHECK(plain);
    Json answer = Json::parse(*plain, nullptr, false);
    FUZZ_CHECK(answer.is_object() && answer.contains("isSuccess") && answer["isSuccess"].is_boolean());
    plainOut = std::move(*plain);
    return answer;
}

std::string Sealed(const std::string& body) {
    std::optional<std::string> sealed = Engine::Cipher::EncryptToBase64(body, kSecret);
    FUZZ_CHECK(sealed);
    return *sealed;
}

void Config(RewardService& service, const EconomyConfig& economy, const std::string& body) {
    const Reply reply = service.Configuration(body);
    CheckRefusal(reply);
    if (reply.status != 200) return;
    std::string plain;
    const Json answer = OpenKitAnswer(reply, plain);
    if (answer["isSuccess"].get<bool>()) FUZZ_CHECK(plain == economy.AnswerText());
}

void Submit(RewardService& service, const std::string& body) {
    const Reply reply = service.Submit(body);
    CheckRefusal(reply);
    if (reply.status != 200) return;
    std::string plain;
    (void)OpenKitAnswer(reply, plain);
    using Verdict = Qel::QelCallbackManager::ReviewAnswer::Verdict;
    FUZZ_CHECK(Qel::QelCallbackManager::ReadReviewAnswer(plain).verdict != Verdict::Unreadable);
}

void Track(RewardService& service, const std::string& body, std::optional<std::string> size,
           std::optional<std::string> version) {
    const Reply reply = service.Track(body, size, version);
    CheckRefusal(reply);
    if (reply.status != 200) return;
    const Json answer = Json::parse(reply.body, nullptr, false);
    const Json logs = Json::parse(body, nullptr, false);
    FUZZ_CHECK(answer.is_object() && answer.value("count", size_t{0}) == logs["__logs__"].size());
}

void TrackWithHeaders(RewardService& service, const std::string& text) {
    const size_t newline = text.find('\n');
    const std::string headers = text.substr(0, newline);
    const std::string body = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    const size_t blank = headers.find(' ');
    const std::string size = headers.substr(0, blank);
    const std::string version = blank == std::string::npos ? std::string() : headers.substr(blank + 1);
    Track(service, body, size == "-" ? std::nullopt : std::optional(size),
          version == "-" ? std::nullopt : std::optional(version));
}

void Command(const std::string& text, const std::filesystem::path& dir) {
    std::vector<std::string> args = Lines(text);
    if (!args.empty() && args[0] == "serve") return;
    args.push_back("--data");
    args.push_back(dir.string());
    std::ostringstream out, err;
    const int code = RunServerProgram(args, out, err);
    FUZZ_CHECK(code == 0 || code == 1 || code == 2);
    if (code != 0) {
        FUZZ_CHECK(!err.str().empty());
        return;
    }
    const bool usage = !args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help");
    if (usage) return;
    for (const std::string& line : Lines(out.str())) FUZZ_CHECK(Json::parse(line, nullptr, false).is_object());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    // 2024-05-01 08:00 UTC, so stored times do not depend on the run.
    Engine::DeviceClock::StartAt(1714550400LL * 1'000'000 + 8LL * 3600 * 1'000'000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const EconomyConfig economy = EconomyConfig::Load(EconomyConfig::SamplePath());
    const std::filesystem::path dir = Fuzz::DataFolder().Path();
    {
        std::unique_ptr<SqliteRewardStore> store =
            SqliteRewardStore::Open(dir / SqliteRewardStore::kFileName, SqliteRewardStore::OpenMode::CreateIfMissing);
        RewardService service(economy, *store, std::string(kSecret));
        for (const Step& step : ReadSteps(Fuzz::Text(data, size))) {
            if (step.name == "config") {
                Config(service, economy, Sealed(step.body));
            } else if (step.name == "config-raw") {
                Config(service, economy, step.body);
            } else if (step.name == "submit") {
                Submit(service, Sealed(step.body));
            } else if (step.name == "submit-raw") {
                Submit(service, step.body);
            } else if (step.name == "track") {
                Track(service, step.body, std::to_string(step.body.size()), std::string("0.6.0"));
            } else if (step.name == "track-headers") {
                TrackWithHeaders(service, step.body);
            } else if (step.name == "command") {
                Command(step.body, dir);
            }
        }
        FUZZ_CHECK(store->IntegrityCheck() == "ok");
    }
    Fuzz::DataFolder().Clear();
    return 0;
}
