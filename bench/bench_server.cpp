// The reward server on loopback: requests per second of the configuration
// endpoint (encrypted both ways) and of the analytics upload (batches of 100
// logs, the kit's batch size), with a keep-alive client, beside the client's
// own cost for the same requests; and what the embedded server adds to the
// game's start: the caller's cost (settings file, socket) and the time until
// it answers.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/RewardServices.h"
#include "config/settings/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/storage/DataFolder.h"
#include "server/RewardHttpServer.h"

namespace {

using Json = nlohmann::json;
const std::string kSecret = "BenchSecret01234";

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("clawminer-bench-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One server for the request benchmarks, as clawminer-server runs it.
struct Running {
    Running() {
        Engine::Log::SetEnabled(false);
        RewardServer::ServerSettings s;
        s.port = 0;
        s.dataDir = folder.path / "serve";
        s.secret = kSecret;
        s.threads = 4;
        server = std::make_unique<RewardServer::RewardHttpServer>(s);
        server->Open();
        server->Bind();
        server->Start();
        server->WaitUntilServing(std::chrono::seconds(10));
    }
    Folder folder;
    std::unique_ptr<RewardServer::RewardHttpServer> server;
};

Running& Server() {
    static Running running;
    return running;
}

std::string ConfigBody(int device) {
    const Json request = {{"gameId", "clawminer"}, {"system", "android"}, {"idfa", ""}, {"appVersion", "1.0.0"},
                          {"deviceId", "bench-" + std::to_string(device)}, {"channel", "organic"},
                          {"packageName", "com.clawminer.game"}};
    return *Engine::Cipher::EncryptToBase64(request.dump(), kSecret);
}

std::string TrackBody() {
    Json logs = Json::array();
    for (int i = 0; i < 100; ++i) {
        logs.push_back({{"ev", "heartbeat"}, {"clientTs", "1714550400"}, {"logIndex", std::to_string(i)},
                        {"deviceId", "bench-1"}, {"value", R"({"passTime":"10"})"}, {"gameName", "clawminer"}});
    }
    return Json{{"__logs__", logs}}.dump();
}

void BM_ConfigEndpoint(benchmark::State& state) {
    httplib::Client client("127.0.0.1", Server().server->Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body = ConfigBody(static_cast<int>(state.thread_index()));
    for (auto _ : state) {
        auto res = client.Post("/mulitConfigV2_1", body, "text/plain");
        if (!res || res->status != 200) state.SkipWithError("request failed");
        auto plain = Engine::Cipher::DecryptFromBase64(res->body, kSecret);
        benchmark::DoNotOptimize(plain);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConfigEndpoint)->UseRealTime()->Threads(1)->Threads(4);

// The kit side alone: building, encrypting the request and decrypting an answer.
void BM_ConfigClientCost(benchmark::State& state) {
    const std::string answer = *Engine::Cipher::EncryptToBase64(
        RewardServer::EconomyConfig::Load(RewardServer::EconomyConfig::SamplePath()).AnswerText(), kSecret);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigBody(1));
        benchmark::DoNotOptimize(Engine::Cipher::DecryptFromBase64(answer, kSecret));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConfigClientCost);

void BM_TrackEndpoint(benchmark::State& state) {
    httplib::Client client("127.0.0.1", Server().server->Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body = TrackBody();
    const httplib::Headers headers = {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(body.size())}};
    for (auto _ : state) {
        auto res = client.Post("/logstores/sdklog/track", headers, body, "application/json;charset=utf-8");
        if (!res || res->status != 200) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["logs/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrackEndpoint)->UseRealTime()->Threads(1)->Threads(4);

// Starts the embedded server as the game does, in a data folder of its own;
// `firstAnswer` also waits for the answer to a first request. Stopping is not timed.
void EmbeddedStart(benchmark::State& state, bool firstAnswer) {
    Folder folder;
    Engine::DataFolder::Set(folder.path.string());
    Engine::Log::SetEnabled(false);
    for (auto _ : state) {
        auto services = std::make_unique<App::RewardServices>(App::Options{});
        if (firstAnswer) {
            httplib::Client client("127.0.0.1", services->Embedded()->Port());
            auto res = client.Get("/timestamp");
            if (!res || res->status != 200) state.SkipWithError("no answer");
        }
        state.PauseTiming();
        services.reset();
        state.ResumeTiming();
    }
    Engine::DataFolder::Reset();
}

// What the game's main thread pays at start for the embedded server.
void BM_EmbeddedStartCallerCost(benchmark::State& state) { EmbeddedStart(state, false); }
BENCHMARK(BM_EmbeddedStartCallerCost)->Unit(benchmark::kMicrosecond)->Iterations(50);

// From the start until the embedded server has answered a first request.
void BM_EmbeddedStartUntilServing(benchmark::State& state) { EmbeddedStart(state, true); }
BENCHMARK(BM_EmbeddedStartUntilServing)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
