// The component Update stage against a bare loop of virtual calls over the
// same number of objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"

namespace {

// Both benchmarks create this many objects and divide by the same number, so their per-item
// figures compare directly; change it here, not in one of them.
constexpr int kCount = 10000;

class Counter : public Engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct BareCounter : BareBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_ComponentUpdateStage(benchmark::State& state) {
    Engine::Application app;
    for (int i = 0; i < kCount; ++i) Engine::Entity::Create("e")->AddComponent<Counter>();
    // Done before the timed loop so that the one-off cost of a first step stays out of the figure.
    app.Step();  // Start them
    for (auto _ : state) {
        app.Step();
    }
    // Inverting the rate turns updates per second into seconds per update: 100 iterations make
    // 1,000,000 updates, and if they take 0.01 s the counter is 1e-8, or 10 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdateStage)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<BareCounter>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        // Makes the compiler treat the tick writes as observed, so it cannot drop them or merge
        // them across iterations.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
