// The headless program loop on the demo scene: frames per second with
// rendering off and with the 540 x 1170 offscreen render on, the time from
// start to the first frame, and the peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "app/DemoScene.h"
#include "app/Registration.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"

namespace {

struct Registered {
    Registered() { App::RegisterEverything({true, false}); }
};

void BM_HeadlessFramesRenderOff(benchmark::State& state) {
    static Registered once;
    Engine::Application app;
    app.Scenes().Register("Demo", App::BuildDemoScene);
    app.Scenes().LoadNow("Demo");
    for (auto _ : state) app.Step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFramesRenderOff)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFramesRenderOn(benchmark::State& state) {
    static Registered once;
    Engine::Application app;
    auto surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
    Engine::Renderer renderer(*surface);
    renderer.Install(app);
    app.Scenes().Register("Demo", App::BuildDemoScene);
    app.Scenes().LoadNow("Demo");
    for (auto _ : state) app.Step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFramesRenderOn)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    static Registered once;
    for (auto _ : state) {
        Engine::Application app;
        app.Scenes().Register("Demo", App::BuildDemoScene);
        app.Scenes().LoadNow("Demo");
        app.Step();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
