// What a player's device pays for the game as a whole process:
//
// - StartToFirstGameFrameInWindow: wall-clock time from starting a fresh
//   process to the first drawn frame of the game scene, in a 540 x 1170 window
//   under SDL's dummy video driver, on the real clock, going through the
//   loading scene as the program does (goal 0.3 s);
// - PeakRss3MinRendered: a fresh process plays three minutes of game time
//   with the bot from a new install (the level-1 tutorial onwards), every
//   frame rendered offscreen at 540 x 1170; its resident memory after each
//   minute and its peak (goal 48 MB, and no growth from minute to minute).
//
// Each measurement runs in a child: this program runs itself again with
// `--child start` or `--child rss`, so nothing of the parent counts.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AdServiceSettings.h"
#include "app/RewardServices.h"
#include "config/settings/ServiceSettings.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/MemoryPolicy.h"
#include "app/Registration.h"
#include "app/Seeding.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"

namespace {

constexpr int kStartRepeats = 9;

// "VmRSS" or "VmHWM" of this process, in MB.
double StatusMB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line)) {
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') {
            return std::stod(line.substr(n + 1)) / 1024.0;
        }
    }
    return 0;
}

// What the program does before its first frame (see src/app/main.cpp).
// The services start as the program starts them: the ad stand-in on its
// defaults and the embedded reward server, so their threads, sockets and
// database count in both figures.
std::unique_ptr<Engine::Application> StartGame(bool headless) {
    App::ApplyMemoryPolicy();
    static App::Options defaults;
    (void)App::AdServiceSettings::Apply(defaults);
    static App::RewardServices services(defaults);
    Plexa::PlexaKitAnalytics::SetDefaultUrls(Vantor::ServiceSettings::Current().trackUrl,
                                             Vantor::ServiceSettings::Current().trackUrlChina);
    Engine::Log::SetEnabled(false);
    App::RegisterEverything({headless, false});
    auto app = std::make_unique<Engine::Application>();
    Engine::PhysicsWorld::Install(*app);
    Engine::Resources::RegisterContentScenes(app->Scenes());
    Engine::Resources::InstallReleaseHook(app->Scenes());
    app->Scenes().LoadNow("PPLoading");
    return app;
}

// Child: the window start as the program's window loop runs it; prints "ok"
// once the first game-scene frame has been drawn and presented.
int ChildStart() {
    std::unique_ptr<Engine::Application> app = StartGame(false);
    std::string error;
    auto surface = Engine::RenderSurface::OpenWindow(540, 1170, "Claw Miner", &error);
    if (!surface) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Engine::Renderer renderer(*surface);
    renderer.Install(*app);
    app->SetClock(std::make_unique<Engine::RealClock>());
    for (long frames = 0; frames < 6000; ++frames) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        const bool inGame = app->Scenes().ActiveSceneName() == "GameScene";
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        app->Step();
        if (inGame) {
            std::printf("ok\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double left = 1.0 / 60 - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    return 1;
}

// Child: three minutes of rendered play; prints the RSS after each minute and the peak.
int ChildRss() {
    App::SeedEverything(7);
    std::unique_ptr<Engine::Application> app = StartGame(false);
    auto surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
    Engine::Renderer renderer(*surface);
    renderer.Install(*app);
    App::HeadlessHost host(*app);
    App::AutoPlayer bot(host);
    for (int minute = 1; minute <= 3; ++minute) {
        for (int i = 0; i < 3600; ++i) {
            bot.BeforeFrame(*app);
            app->Step();
        }
        std::printf("%.2f ", StatusMB("VmRSS"));
    }
    std::printf("%.2f\n", StatusMB("VmHWM"));
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs this program with `--child MODE` in a fresh data folder and the dummy
// video driver; returns its standard output, and the seconds until it ended.
std::string RunChild(const char* mode, double* seconds) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("clawminer-footprint-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int out[2];
    if (pipe(out) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string dir = data.string();
        execl("/proc/self/exe", "bench_footprint", "--child", mode, "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(data);
    return text;
}

void BM_StartToFirstGameFrameInWindow(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kStartRepeats; ++i) {
            double seconds = 0;
            if (RunChild("start", &seconds).rfind("ok", 0) != 0) {
                state.SkipWithError("the child did not reach the game scene");
                return;
            }
            times.push_back(seconds);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["s_min"] = times.front();
    state.counters["s_median"] = times[times.size() / 2];
    state.counters["goal_s"] = 0.3;
}
BENCHMARK(BM_StartToFirstGameFrameInWindow)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PeakRss3MinRendered(benchmark::State& state) {
    std::string text;
    for (auto _ : state) text = RunChild("rss", nullptr);
    std::istringstream in(text);
    double m1 = 0, m2 = 0, m3 = 0, peak = 0;
    if (!(in >> m1 >> m2 >> m3 >> peak)) {
        state.SkipWithError("the child reported nothing");
        return;
    }
    state.counters["rss_MB_1min"] = m1;
    state.counters["rss_MB_2min"] = m2;
    state.counters["rss_MB_3min"] = m3;
    state.counters["peak_MB"] = peak;
    state.counters["goal_MB"] = 48;
}
BENCHMARK(BM_PeakRss3MinRendered)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
        Engine::DataFolder::Set(argv[4]);
        if (std::strcmp(argv[2], "start") == 0) return ChildStart();
        if (std::strcmp(argv[2], "rss") == 0) return ChildRss();
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
