// The 540 x 1170 offscreen render of the game in play: frames per second over
// a scripted minute (the bot plays from level 2; the settings panel and the
// shop open and close over the field, level-end panels scale in), beside real
// time (60 frames/s) and the goal of 10x real time. Each minute runs in a
// fresh application; min and median of the repeats.
//
// The same minute without the render gives the logic-only frame, which the
// render's figure contains.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"

namespace {

constexpr int kFramesPerMinute = 3600;
constexpr int kRepeats = 5;
constexpr double kGoalFps = 600;

const char* const kMinuteScript = R"(# panels over the field
at 4 click settingBtn
after 2.5
click closeBtn
at 21 click prop4
after 2
click closeBtn
at 38 click settingBtn
after 1.5
click closeBtn
)";

// Seconds for one minute of play after a second of warm-up.
double TimeMinute(bool render) {
    Bench::GameOptions options;
    options.render = render;
    options.script = kMinuteScript;
    Bench::Game game(options);
    for (int i = 0; i < 60; ++i) game.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerMinute; ++i) game.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const double best = kFramesPerMinute / seconds.front();
    const double median = kFramesPerMinute / seconds[seconds.size() / 2];
    state.counters["fps_min"] = kFramesPerMinute / seconds.back();
    state.counters["fps_median"] = median;
    state.counters["fps_best"] = best;
    state.counters["x_real_time_median"] = median / 60.0;
    state.counters["us_per_frame_median"] = 1e6 / median;
}

void BM_RenderScriptedMinute(benchmark::State& state) {
    std::vector<double> seconds;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) seconds.push_back(TimeMinute(true));
    }
    Report(state, seconds);
    state.counters["goal_fps"] = kGoalFps;
    state.counters["real_time_fps"] = 60;
}
BENCHMARK(BM_RenderScriptedMinute)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LogicOnlyScriptedMinute(benchmark::State& state) {
    std::vector<double> seconds;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) seconds.push_back(TimeMinute(false));
    }
    Report(state, seconds);
}
BENCHMARK(BM_LogicOnlyScriptedMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
