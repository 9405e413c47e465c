// The 540 x 1170 offscreen render of the game in play: frames per second over
// a scripted minute (the bot plays from level 2; the settings panel and the
// shop open and close over the field, level-end panels scale in), beside real
// time (60 frames/s) and the goal of 10x real time. Each minute runs in a
// fresh application; min and median of the repeats.
//
// The same minute without the render gives the logic-only frame, which the
// render's figure contains.
//
// The lucky wheel over the field (the claw swinging below it): at rest with
// its rays turning, turning spin after spin, and with the reward panel a
// spin gives hung inside it; each as the time of a rendered frame and of the
// same frame without the render, beside the goal's 1667 us (10x real time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "BenchGame.h"
#include "game/wheel/LucklySpinPanel.h"
#include "ui/manager/UIManager.h"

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

enum class WheelCase { AtRest, Turning, WithRewardPanel };

constexpr int kWheelFrames = 600;
// A spin takes 180 frames; each is turned again before it stops, so the
// wheel never gives its reward (which would open the reward panel).
constexpr int kSpinFrames = 175;
constexpr double kGoalMicroseconds = 1e6 / kGoalFps;

LucklySpinPanel* OpenWheel(Bench::Game& game) {
    game.host->Open(LucklySpinPanel::kPath, std::nullopt);
    for (Vantor::IUIPanelBehaviour* panel : Vantor::UIManager::Instance().GetAllPanelList()) {
        if (auto* wheel = dynamic_cast<LucklySpinPanel*>(panel)) return wheel;
    }
    return nullptr;
}

// Seconds for kWheelFrames frames of the wheel, once it has scaled in;
// nullopt when it did not open.
std::optional<double> TimeWheel(WheelCase which, bool render) {
    Bench::GameOptions options;
    options.render = render;
    options.autoplay = false;  // the bot would spin and close the wheel
    Bench::Game game(options);
    for (int i = 0; i < 60; ++i) game.Frame();
    LucklySpinPanel* wheel = OpenWheel(game);
    if (!wheel) return std::nullopt;
    if (which == WheelCase::WithRewardPanel) wheel->EndAnimHandle({1, 1, 100});
    for (int i = 0; i < 60; ++i) game.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWheelFrames; ++i) {
        if (which == WheelCase::Turning && i % kSpinFrames == 0) {
            wheel->RotateTween({0, 0, LucklySpinPanel::kSectorDegrees * static_cast<float>(i / kSpinFrames % 8)});
        }
        game.Frame();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Wheel(benchmark::State& state, WheelCase which) {
    std::vector<double> rendered, logic;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) {
            const std::optional<double> on = TimeWheel(which, true), off = TimeWheel(which, false);
            if (!on || !off) {
                state.SkipWithError("the lucky wheel did not open");
                return;
            }
            rendered.push_back(*on);
            logic.push_back(*off);
        }
    }
    std::sort(rendered.begin(), rendered.end());
    std::sort(logic.begin(), logic.end());
    auto us = [](double seconds) { return seconds * 1e6 / kWheelFrames; };
    state.counters["us_per_frame_min"] = us(rendered.front());
    state.counters["us_per_frame_median"] = us(rendered[rendered.size() / 2]);
    state.counters["us_logic_only_median"] = us(logic[logic.size() / 2]);
    state.counters["x_real_time_median"] = 1e6 / 60.0 / us(rendered[rendered.size() / 2]);
    state.counters["goal_us"] = kGoalMicroseconds;
}
BENCHMARK_CAPTURE(BM_Wheel, AtRest, WheelCase::AtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Wheel, Turning, WheelCase::Turning)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Wheel, WithRewardPanel, WheelCase::WithRewardPanel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
