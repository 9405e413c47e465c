// The framework's hot paths beside the same work done bare, so the overhead
// reads as a ratio: the frame step over 10,000 scene objects, SendEvent to 1,
// 10 and 100 handlers (on the scene and through the event interface) beside
// as many bare std::function calls, PostEvent and drain of 1,000 events,
// 1,000 timers.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "framework/GI.h"
#include "framework/SceneController.h"
#include "framework/scene/SceneObject.h"
#include "framework/timer/TimerManager.h"

using namespace Vantor;

namespace {

class Counter : public SceneObject, public IUpdate {
public:
    int ticks = 0;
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

struct Ping : BaseEvent {};

// An application with a current scene logic object.
struct World {
    Engine::Application app;
    World() { SceneController::Instance().AttachScene(SceneController::Uniform()); }
    BaseScene& scene() { return *SceneController::Instance().CurScene(); }
};

void PerItem(benchmark::State& state, double items) {
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameStep10000Objects(benchmark::State& state) {
    World w;
    std::vector<std::shared_ptr<Counter>> objs;
    for (int i = 0; i < 10000; ++i) objs.push_back(SceneObject::New<Counter>());
    w.scene().Update();  // flush the pre-container
    for (auto _ : state) w.scene().Update();
    PerItem(state, 10000);
}
BENCHMARK(BM_FrameStep10000Objects)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop10000(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> objs;
    for (int i = 0; i < 10000; ++i) objs.push_back(std::make_unique<BareCounter>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        benchmark::ClobberMemory();
    }
    PerItem(state, 10000);
}
BENCHMARK(BM_BareVirtualLoop10000)->Unit(benchmark::kMicrosecond);

// The same loop over objects as large as a scene object, so the difference
// left is the framework's own work rather than memory traffic.
struct PaddedCounter : BareBase {
    int ticks = 0;
    char padding[sizeof(Counter) - sizeof(BareCounter)];
    void Update() override { ++ticks; }
};

void BM_BareVirtualLoopSceneObjectSized10000(benchmark::State& state) {
    std::vector<std::shared_ptr<BareBase>> objs;
    for (int i = 0; i < 10000; ++i) objs.push_back(std::make_shared<PaddedCounter>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        benchmark::ClobberMemory();
    }
    PerItem(state, 10000);
    state.counters["object_bytes"] = static_cast<double>(sizeof(Counter));
}
BENCHMARK(BM_BareVirtualLoopSceneObjectSized10000)->Unit(benchmark::kMicrosecond);

// Sends one event to state.range(0) handlers through what `pick` returns.
template <class Pick>
void SendToHandlers(benchmark::State& state, Pick pick) {
    World w;
    const int handlers = static_cast<int>(state.range(0));
    int hits = 0;
    for (int i = 0; i < handlers; ++i) {
        w.scene().AddEvent(typeid(Ping), EventHandler::For<Ping>([&hits](Ping&) { ++hits; }));
    }
    std::shared_ptr<BaseEvent> base = std::make_shared<Ping>();
    auto& events = pick(w);
    for (auto _ : state) events.SendEvent(base);
    benchmark::DoNotOptimize(hits);
    PerItem(state, handlers);
}

void BM_SendEvent(benchmark::State& state) {
    SendToHandlers(state, [](World& w) -> BaseScene& { return w.scene(); });
}
BENCHMARK(BM_SendEvent)->Arg(1)->Arg(10)->Arg(100);

// The same through the interface game code holds (GI::EventCtrl(), looked
// up once): one virtual call more per delivery.
void BM_SendEventThroughInterface(benchmark::State& state) {
    SendToHandlers(state, [](World&) -> IEventOperation& { return *GI::EventCtrl(); });
}
BENCHMARK(BM_SendEventThroughInterface)->Arg(1)->Arg(10)->Arg(100);

void BM_BareFunctionCalls(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    int hits = 0;
    std::vector<std::function<void(BaseEvent&)>> fns;
    for (int i = 0; i < handlers; ++i) fns.emplace_back([&hits](BaseEvent&) { ++hits; });
    Ping ev;
    for (auto _ : state) {
        for (auto& f : fns) f(ev);
    }
    benchmark::DoNotOptimize(hits);
    PerItem(state, handlers);
}
BENCHMARK(BM_BareFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

void BM_PostAndDrain1000Events(benchmark::State& state) {
    World w;
    int hits = 0;
    w.scene().AddEvent(typeid(Ping), EventHandler::For<Ping>([&hits](Ping&) { ++hits; }));
    auto ev = std::make_shared<Ping>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) w.scene().PostEvent(ev);  // no log helper: the warning costs a check
        w.scene().Update();
    }
    benchmark::DoNotOptimize(hits);
    PerItem(state, 1000);
}
BENCHMARK(BM_PostAndDrain1000Events);

void BM_BareQueueAndCall(benchmark::State& state) {
    int hits = 0;
    std::function<void(BaseEvent&)> fn = [&hits](BaseEvent&) { ++hits; };
    std::vector<std::shared_ptr<BaseEvent>> queue;
    auto ev = std::make_shared<Ping>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) queue.push_back(ev);
        for (auto& e : queue) fn(*e);
        queue.clear();
    }
    benchmark::DoNotOptimize(hits);
    PerItem(state, 1000);
}
BENCHMARK(BM_BareQueueAndCall);

void BM_Timers1000(benchmark::State& state) {
    World w;
    int fired = 0;
    for (int i = 0; i < 1000; ++i) TimerManager::Instance().StartTimer([&fired](ITimer&) { ++fired; }, 0.5f);
    w.app.Step();
    for (auto _ : state) w.scene().Update();
    benchmark::DoNotOptimize(fired);
    PerItem(state, 1000);
}
BENCHMARK(BM_Timers1000)->Unit(benchmark::kMicrosecond);

}  // namespace
