// The headless game loop: frames per second with rendering off and with the
// 540 x 1170 offscreen render on, the bot playing level 2 onwards; the time
// from start to the first game-scene frame (through the loading scene); and
// the peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"

namespace {

Bench::GameOptions Options(bool render) {
    Bench::GameOptions options;
    options.render = render;
    return options;
}

// Past the first frames, which raster every sprite once.
struct Game : Bench::Game {
    explicit Game(bool render) : Bench::Game(Options(render)) {
        for (int i = 0; i < 120; ++i) Frame();
    }
};

void Report(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void BM_HeadlessFramesRenderOff(benchmark::State& state) {
    Game game(false);
    for (auto _ : state) game.Frame();
    Report(state);
    state.counters["level_reached"] = DataManager::Instance().Level();
}
BENCHMARK(BM_HeadlessFramesRenderOff)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFramesRenderOn(benchmark::State& state) {
    Game game(true);
    for (auto _ : state) game.Frame();
    Report(state);
}
BENCHMARK(BM_HeadlessFramesRenderOn)->Unit(benchmark::kMicrosecond);

// From a new application to the first frame of the game scene, through the
// loading scene as the program starts (the loading bar's frames included).
void BM_StartToFirstGameFrame(benchmark::State& state) {
    Bench::Registered::Once();
    for (auto _ : state) {
        DataManager::Instance().ResetForTests();
        GameSession::ResetForTests();
        Engine::Application app;
        Engine::PhysicsWorld::Install(app);
        Engine::Resources::RegisterContentScenes(app.Scenes());
        app.Scenes().LoadNow("PPLoading");
        while (app.Scenes().ActiveSceneName() != "GameScene" && app.GetTime().Frame() < 600) app.Step();
        app.Step();
        state.counters["loading_frames"] = static_cast<double>(app.GetTime().Frame());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToFirstGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace
