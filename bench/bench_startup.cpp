// How fast the real program is in front of the player: wall-clock time from
// starting `clawminer` (fork and exec, as a launcher does) to the first drawn
// frame of the loading screen (goal 0.1 s) and to the first drawn frame of the
// game scene with the embedded reward server (goal 0.5 s), each a fresh
// install in a new data folder, min / median of 9.
//
// - Headless: `--headless` on the fixed clock, every frame drawn offscreen at
//   540 x 1170 until the game scene's first; the loading screen's timed
//   steps pass in game time, so this is the program's own work.
// - Window: the 540 x 1170 window under SDL's dummy video driver on the real
//   clock, so the loading screen's timed sweep counts as a player waits it.
//
// The program reports each first frame with --report-startup; the time is
// taken here as its line arrives. Its own figure (from the kernel's process
// start) is shown beside, as self_*.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 9;
constexpr const char* kLoadingScene = "PPLoading";
constexpr const char* kGameScene = "GameScene";

struct Start {
    double loading = -1, game = -1;          // seconds, measured here
    double selfLoading = -1, selfGame = -1;  // seconds, as the program reports them
};

// The figure of a report line: "startup: first S frame drawn X s after ...".
double SelfFigure(const std::string& line) {
    const size_t at = line.find(" drawn ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + 7);
}

// Starts the program once in a fresh data folder; ends it after the game
// scene's first frame (or when it ends by itself).
Start RunOnce(bool window) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("clawminer-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int out[2];
    Start start;
    if (pipe(out) != 0) return start;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string dir = data.string();
        if (window) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("DISPLAY", ":bench", 1);  // a display is there, as on a desktop
            execl(CLAWMINER_BINARY, "clawminer", "--report-startup", "--frames", "3600", "--data-dir", dir.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            execl(CLAWMINER_BINARY, "clawminer", "--headless", "--report-startup", "--frames", "3600", "--data-dir",
                  dir.c_str(), static_cast<char*>(nullptr));
        }
        std::_Exit(127);
    }
    close(out[1]);
    std::string pending;
    char buffer[512];
    for (ssize_t n; start.game < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.find(std::string("first ") + kLoadingScene + " frame") != std::string::npos) {
                start.loading = now;
                start.selfLoading = SelfFigure(line);
            } else if (line.find(std::string("first ") + kGameScene + " frame") != std::string::npos) {
                start.game = now;
                start.selfGame = SelfFigure(line);
            }
        }
    }
    close(out[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(data);
    return start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(benchmark::State& state, bool window) {
    std::vector<double> loading, game, selfLoading, selfGame;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) {
            const Start s = RunOnce(window);
            if (s.loading < 0 || s.game < 0) {
                state.SkipWithError("the program did not report both first frames");
                return;
            }
            loading.push_back(s.loading);
            game.push_back(s.game);
            selfLoading.push_back(s.selfLoading);
            selfGame.push_back(s.selfGame);
        }
    }
    state.counters["loading_s_min"] = *std::min_element(loading.begin(), loading.end());
    state.counters["loading_s_median"] = Median(loading);
    state.counters["game_s_min"] = *std::min_element(game.begin(), game.end());
    state.counters["game_s_median"] = Median(game);
    state.counters["self_loading_s_median"] = Median(selfLoading);
    state.counters["self_game_s_median"] = Median(selfGame);
    state.counters["goal_loading_s"] = 0.1;
    state.counters["goal_game_s"] = 0.5;
}

void BM_StartToFirstFramesHeadless(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_StartToFirstFramesHeadless)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StartToFirstFramesWindow(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_StartToFirstFramesWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
