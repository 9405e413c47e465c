// The ads kit's analytics costs: recording one event through PlexaKit::Log
// (record with its lock-taken number, JSON of its parameters, the queue) on
// the main thread and from another thread (handed over through the
// dispatcher), and building the upload body of one batch of 100 records.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/PlexaKitEvent.h"
#include "ads/StaticInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitAnalytics.h"

#include "BenchTempFolder.h"

namespace {

// An Application with a kit whose configuration is never read (its queue
// and log route are all a Log needs).
struct KitWorld {
    Bench::TempFolder folder;  // first in, last out: the kit and the store close before it goes
    KitWorld() {
        Engine::DataFolder::Set(folder.Path().string());
        Engine::Log::SetEnabled(false);
        app = std::make_unique<Engine::Application>();
        kit = Engine::Entity::Create("PlexaKit")->AddComponent<Plexa::PlexaKit>();
    }
    ~KitWorld() {
        app.reset();
    }
    std::unique_ptr<Engine::Application> app;
    Plexa::PlexaKit* kit = nullptr;
};

void BM_PlexaKitLogOneEvent(benchmark::State& state) {
    KitWorld world;
    auto& queue = world.kit->Analytics().queues;
    for (auto _ : state) {
        Plexa::PlexaKit::Log(Plexa::PlexaKitEvent::BuildAdShow(Plexa::PlexaKitAdType::reward, "cm_reward_main", nullptr));
        if (queue.size() >= 999) {
            state.PauseTiming();
            queue.clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlexaKitLogOneEvent);

// From a worker thread: the record is made there and handed to the main
// thread; the main thread's share (the dispatcher run) is outside the timing.
void BM_PlexaKitLogFromAnotherThread(benchmark::State& state) {
    KitWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.kit->Analytics().queues.clear();
        state.ResumeTiming();
        std::thread worker([] {
            for (int i = 0; i < 100; ++i) Plexa::PlexaKit::Log("heartbeat", {{"passTime", std::to_string(i)}});
        });
        worker.join();
        state.PauseTiming();
        world.app->MainThread().RunPending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlexaKitLogFromAnotherThread);

void BM_PlexaKitBuildBatchOf100(benchmark::State& state) {
    KitWorld world;
    const Plexa::StaticInfo info("ClawMiner", "1700000000000-1234567890123456789");
    std::vector<Plexa::PlexaKitLogItem> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(Plexa::PlexaKitEvent::BuildAdLoad(Plexa::PlexaKitAdType::interstitial, "cm_inter_main"));
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string body = Plexa::PlexaKitAnalytics::BuildBody(items, &info);
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["bodyBytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlexaKitBuildBatchOf100);

}  // namespace
