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

#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Registration.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Screen.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"

namespace {

// Registration once per process, in a data folder of its own.
struct Registered {
    Registered() {
        folder = std::filesystem::temp_directory_path() / ("clawminer-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::DataFolder::Set(folder.string());
        App::RegisterEverything({true, false});
    }
    ~Registered() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

// A fresh application playing the game scene from level 2 (drawn levels,
// not the tutorial), with the bot.
struct Game {
    explicit Game(bool render) {
        static Registered once;
        DataManager::Instance().ResetForTests();
        DataManager::Instance().Level(2);
        GameSession::ResetForTests();
        app = std::make_unique<Engine::Application>();
        Engine::PhysicsWorld::Install(*app);
        Engine::Resources::RegisterContentScenes(app->Scenes());
        if (render) {
            surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
            renderer = std::make_unique<Engine::Renderer>(*surface);
            renderer->Install(*app);
        }
        host = std::make_unique<App::HeadlessHost>(*app);
        bot = std::make_unique<App::AutoPlayer>(*host);
        app->Scenes().LoadNow("GameScene");
        // Past the first frames, which raster every sprite once.
        for (int i = 0; i < 120; ++i) Frame();
    }
    void Frame() {
        bot->BeforeFrame(*app);
        app->Step();
    }
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::RenderSurface> surface;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<App::HeadlessHost> host;
    std::unique_ptr<App::AutoPlayer> bot;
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
    static Registered once;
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
