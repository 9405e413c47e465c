#pragma once
// A reward server on a loopback port in a temporary folder, and a kit-side
// client that speaks its encryption through the engine's HTTP client while
// stepping a real Application.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/net/HttpClient.h"
#include "server/RewardHttpServer.h"
#include "support/LogCapture.h"
#include "support/HangLimit.h"

namespace ServerTest {

using Json = nlohmann::json;

inline const std::string kSecret = "Sx7qLm2PzT9wKd4R";

// A folder of its own, removed at the end.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/clawminer-server-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The texts of log lines from any thread (the server's workers log too).
class ThreadLog {
public:
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const auto& line : log_.Lines()) texts.push_back(line.text);
        return texts;
    }
    size_t CountContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : Lines()) n += l.find(part) != std::string::npos;
        return n;
    }
    bool AnyContains(const std::string& part) const { return log_.Contains(part); }

private:
    TestSupport::LogCapture log_;
};

inline RewardServer::ServerSettings SettingsIn(const std::filesystem::path& dir) {
    RewardServer::ServerSettings s;
    s.host = "127.0.0.1";
    s.port = 0;
    s.dataDir = dir;
    s.secret = kSecret;
    s.threads = 4;
    s.keepAlive = false;
    return s;
}

// A running server, opened the way the standalone program opens it.
inline std::unique_ptr<RewardServer::RewardHttpServer> StartServer(const std::filesystem::path& dir) {
    auto server = std::make_unique<RewardServer::RewardHttpServer>(SettingsIn(dir));
    server->Open();
    server->Bind();
    server->Start();
    return server;
}

// What a kit gets back: the status and, for the kit endpoints, the decrypted answer.
struct Answer {
    long status = 0;
    std::string body;          // as received
    std::optional<Json> json;  // decrypted (kit endpoints) or parsed (plain ones)
};

// The kit side: sends through the engine's HTTP client and steps the frame
// until the answer is delivered.
class KitClient {
public:
    explicit KitClient(std::string baseUrl) : base_(std::move(baseUrl)) {}

    Answer Post(const std::string& path, const std::string& body, std::vector<Engine::HttpRequest::Header> headers = {}) {
        return Run(Engine::HttpRequest::Post(base_ + path, body, std::move(headers), std::chrono::seconds(15)));
    }
    Answer Get(const std::string& path) { return Run(Engine::HttpRequest::Get(base_ + path)); }

    // The kit's exchange: JSON in, encrypted with `key`; the answer decrypted with it.
    Answer Exchange(const std::string& path, const Json& request, const std::string& key = kSecret) {
        Answer a = Post(path, *Engine::Cipher::EncryptToBase64(request.dump(), key), {{"Content-Type", "text/plain"}});
        if (a.status == 200) {
            if (auto plain = Engine::Cipher::DecryptFromBase64(a.body, key)) a.json = Json::parse(*plain, nullptr, false);
        }
        return a;
    }
    Answer Config(const Json& request) { return Exchange("/mulitConfigV2_1", request); }
    Answer Submit(const Json& request) { return Exchange("/submitV2_1", request); }

    // Sends every request at once, then steps until all answered (their
    // transfers run side by side on the client's worker).
    std::vector<Answer> ExchangeAll(const std::string& path, const std::vector<Json>& requests) {
        std::vector<std::optional<Engine::HttpResult>> results(requests.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            client_.Send(Engine::HttpRequest::Post(base_ + path, *Engine::Cipher::EncryptToBase64(requests[i].dump(), kSecret),
                                                   {{"Content-Type", "text/plain"}}, std::chrono::seconds(15)),
                         [&results, i](Engine::HttpResult r) { results[i] = std::move(r); });
        }
        StepUntil([&] {
            for (auto& r : results) {
                if (!r) return false;
            }
            return true;
        });
        std::vector<Answer> out;
        for (auto& r : results) out.push_back(ToAnswer(*r, true));
        return out;
    }

    Engine::HttpClient& Client() { return client_; }
    Engine::Application& App() { return app_; }

private:
    template <class Done>
    void StepUntil(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            client_.WaitUntilAllFinished(TestSupport::kHangLimit);
            app_.Step();
        }
    }
    static Answer ToAnswer(const Engine::HttpResult& r, bool encrypted) {
        Answer a;
        a.status = r.status;
        a.body = r.Text();
        if (a.status == 200) {
            if (encrypted) {
                if (auto plain = Engine::Cipher::DecryptFromBase64(a.body, kSecret)) a.json = Json::parse(*plain, nullptr, false);
            } else {
                a.json = Json::parse(a.body, nullptr, false);
            }
        }
        return a;
    }
    Answer Run(Engine::HttpRequest request) {
        std::optional<Engine::HttpResult> result;
        client_.Send(std::move(request), [&](Engine::HttpResult r) { result = std::move(r); });
        StepUntil([&] { return result.has_value(); });
        if (!result) return Answer{};
        Answer a;
        a.status = result->status;
        a.body = result->Text();
        if (a.status == 200 && !a.body.empty() && a.body.front() == '{') a.json = Json::parse(a.body, nullptr, false);
        return a;
    }

    std::string base_;
    Engine::Application app_;
    Engine::HttpClient client_;
};

// The kit's configuration request of one device.
inline Json ConfigRequest(const std::string& deviceId) {
    return {{"gameId", "clawminer"}, {"system", "android"}, {"idfa", "idfa-1"}, {"appVersion", "1.0.0"},
            {"deviceId", deviceId},  {"channel", "organic"}, {"packageName", "com.clawminer.game"}};
}

// A submission of the sample economy's PayPal g0 (50) with its conditions met.
inline Json Submission(const std::string& deviceId, const std::string& item = "g0", double value = 50,
                       double amount = 52.5) {
    return {{"gameId", "clawminer"},
            {"packageName", "com.clawminer.game"},
            {"system", "android"},
            {"deviceId", deviceId},
            {"idfa", "idfa-1"},
            {"cashInfo",
             {{"amount", amount},
              {"paypalAccount", "miner@example.com"},
              {"email", "miner@example.com"},
              {"itemName", item},
              {"itemValue", value},
              {"itemCurrency", "PayPal"}}},
            {"achievement",
             {{"QEL_active_day", "3"}, {"QEL_cp_level", "12"}, {"QEL_show_ad_number", "9"}, {"QEL_open_times", "4"}}}};
}

}  // namespace ServerTest
