// The tween stage: 10,000 running tweens advanced per frame (the budget is
// 25 ns per tween), and heap allocations per tween start once warm (the
// budget is none). Allocations are counted by the global operator new below.

// Replacing the global allocation functions with malloc and free is what this
// file means to do; GCC cannot tell that from a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

size_t g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;

constexpr int kCount = 10000;
constexpr float kForever = 1e6f;  // tweens that outlast the benchmark

struct Dial : EngineObject {
    float value = 0;
};

constexpr auto kDialValue = MakeTweenProperty<Dial, float,
    [](const Dial& d) { return d.value; }, [](Dial& d, float v) { d.value = v; }>();

// Frames for a manager driven directly: time k / 60 at frame k.
struct FrameDriver {
    TweenManager& tweens;
    int64_t frame = 0;
    void Step() {
        ++frame;
        tweens.SetTime(static_cast<double>(frame) / 60.0);
        tweens.Update();
    }
};

void ReportPerTween(benchmark::State& state, int tweens) {
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Also at 1,000 tweens, where everything stays in the L2 cache.
void BM_PropertyTweensPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<Dial> dials(count);
    for (Dial& d : dials) tweens.To(d, kDialValue, 100.0f, kForever).SetEase(Ease::InOutQuad);
    FrameDriver driver{tweens};
    driver.Step();
    for (auto _ : state) driver.Step();
    ReportPerTween(state, count);
}
BENCHMARK(BM_PropertyTweensPerFrame)->Arg(kCount)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TransformMovesPerFrame(benchmark::State& state) {
    Application app;
    for (int i = 0; i < kCount; ++i) {
        Tweens::LocalMoveTo(Entity::Create("ore")->GetTransform(), {float(i), 500, 0}, kForever);
    }
    FrameDriver driver{app.Tweens()};
    driver.Step();
    for (auto _ : state) driver.Step();
    ReportPerTween(state, kCount);
}
BENCHMARK(BM_TransformMovesPerFrame)->Unit(benchmark::kMicrosecond);

void BM_GetterSetterTweensPerFrame(benchmark::State& state) {
    TweenManager tweens;
    std::vector<Dial> dials(kCount);
    for (Dial& d : dials) {
        Dial* p = &d;
        tweens.To(p, [p] { return p->value; }, [p](float v) { p->value = v; }, 100.0f, kForever);
    }
    FrameDriver driver{tweens};
    driver.Step();
    for (auto _ : state) driver.Step();
    ReportPerTween(state, kCount);
}
BENCHMARK(BM_GetterSetterTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 2,500 endless four-step swings: 10,000 step tweens, one running per sequence.
void BM_SwingSequencesPerFrame(benchmark::State& state) {
    Application app;
    const int swings = kCount / 4;
    for (int i = 0; i < swings; ++i) {
        Transform& t = Entity::Create("lineRoot")->GetTransform();
        Sequence s = app.Tweens().CreateSequence(&t.GetEntity());
        for (float to : {60.0f, 0.0f, -60.0f, 0.0f}) s.Append(Tweens::LocalRotateTo(t, to, 0.9f).SetEase(Ease::Linear));
        s.SetLoops(-1);
    }
    FrameDriver driver{app.Tweens()};
    driver.Step();
    for (auto _ : state) driver.Step();
    state.counters["ns_per_sequence"] = benchmark::Counter(static_cast<double>(state.iterations()) * swings,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwingSequencesPerFrame)->Unit(benchmark::kMicrosecond);

// Starts a batch of tweens of every kind the game uses, then lets them end.
// After a warm-up batch, the starts themselves must not allocate.
void BM_TweenStartAllocations(benchmark::State& state) {
    Application app;
    TweenManager& tweens = app.Tweens();
    constexpr int kBatch = 1000;
    std::vector<Entity*> entities;
    for (int i = 0; i < kBatch; ++i) entities.push_back(Entity::Create("e", nullptr, true));
    std::vector<Dial> dials(kBatch);
    const std::vector<Vec3> path{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    PathOptions pathOptions;
    pathOptions.type = PathType::CatmullRom;
    int completed = 0;
    FrameDriver driver{tweens};

    size_t starts = 0, allocations = 0;
    auto batch = [&](bool counted) {
        const size_t before = g_allocations;
        for (int i = 0; i < kBatch; ++i) {
            Transform& t = entities[i]->GetTransform();
            Tweens::LocalMoveTo(t, {1, 2, 3}, 0.5f).OnComplete([&completed] { ++completed; });
            Tweens::AnchoredMoveYTo(*entities[i]->GetRect(), -1350, 0.9f).SetEase(Ease::Linear);
            Tweens::LocalRotateTo(t, 360, 8, RotateMode::Full).SetEase(Ease::Linear).SetLoops(-1);
            Dial* d = &dials[i];
            tweens.To(d, [d] { return d->value; }, [d](float v) { d->value = v; }, 1.0f, 0.4f);
            Tweens::LocalPathTo(t, path, 3.0f, pathOptions);
            if (i % 10 == 0) {  // a swing for every tenth
                Sequence s = tweens.CreateSequence(entities[i]);
                for (float to : {60.0f, 0.0f, -60.0f, 0.0f}) s.Append(Tweens::LocalRotateTo(t, to, 0.9f));
                s.SetLoops(-1).OnStepComplete([&completed] { ++completed; });
            }
        }
        if (counted) {
            allocations += g_allocations - before;
            starts += kBatch * 5 + kBatch / 10 * 5;
        }
        driver.Step();  // every kind starts (reads its start value, builds its path)
        tweens.KillAll();
        driver.Step();  // the killed slots are recycled
    };
    batch(false);  // warm-up: the pool grows to its working size
    for (auto _ : state) batch(true);
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(starts);
    state.counters["starts"] = static_cast<double>(starts);
}
BENCHMARK(BM_TweenStartAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
