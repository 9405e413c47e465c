#include "engine/core/Application.h"

#include <atomic>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
Application* g_current = nullptr;
uint64_t g_nextSerial = 1;

// What other threads may reach: the dispatcher of the running application,
// changed only under its lock (an application sets it when it is made and
// takes it back first thing when it goes).
std::mutex g_postLock;
Dispatcher* g_postTarget = nullptr;
std::atomic<bool> g_anyApplication{false};
thread_local bool t_mainThread = false;

// Calls `fn` on every running component of the loaded and kept scenes.
template <class F>
void ForEachRunningComponent(SceneManager& scenes, F&& fn) {
    std::vector<Ref<Component>> all;
    std::vector<Entity*> stack;
    for (Scene* scene : scenes.AllScenes()) {
        for (size_t i = scene->RootCount(); i-- > 0;) stack.push_back(scene->Root(i));
        while (!stack.empty()) {
            Entity* e = stack.back();
            stack.pop_back();
            if (!e->ActiveInHierarchy()) continue;
            for (const auto& c : e->Components()) {
                if (c->IsActiveAndEnabled()) all.emplace_back(c.get());
            }
            for (size_t i = e->ChildCount(); i-- > 0;) stack.push_back(e->Child(i));
        }
    }
    for (auto& ref : all) {
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*c);
    }
}
}  // namespace

Application::Application() : clock_(std::make_unique<FixedClock>(60)), serial_(g_nextSerial++) {
    previous_ = g_current;
    g_current = this;
    t_mainThread = true;
    {
        std::lock_guard lock(g_postLock);
        g_postTarget = &dispatcher_;
    }
    g_anyApplication.store(true, std::memory_order_release);
    previousTweens_ = TweenManager::Current();
    TweenManager::SetCurrent(&tweens_);
}

Application::~Application() {
    {
        // Before anything goes: a post from another thread lands in a live
        // dispatcher or in none.
        std::lock_guard lock(g_postLock);
        g_postTarget = previous_ ? &previous_->dispatcher_ : nullptr;
    }
    // Tear the world down while every service is still here, so OnDestroy
    // hooks can stop routines and kill tweens.
    scenes_.UnloadAll();
    FlushDestroyed();
    routines_.StopAll();
    TweenManager::SetCurrent(previousTweens_);
    g_current = previous_;
}

Application& Application::Current() { return *g_current; }
Application* Application::TryCurrent() { return g_current; }

bool Application::OnMainThread() { return t_mainThread || !g_anyApplication.load(std::memory_order_acquire); }

bool Application::PostToMainThread(std::function<void()> task) {
    if (!task) return false;
    std::lock_guard lock(g_postLock);
    if (!g_postTarget) return false;
    g_postTarget->Enqueue(std::move(task));
    return true;
}

void Application::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

void Application::SetStage(Stage stage, std::function<void()> work) {
    stages_[static_cast<int>(stage)] = std::move(work);
}

void Application::Step() {
    time_.Advance(*clock_);
    RunFrame();
}

void Application::Step(double dt) {
    time_.AdvanceBy(dt);
    RunFrame();
}

// One frame. The order is fixed; each stage sees the results of the ones
// before it in the same frame.
void Application::RunFrame() {
    routines_.SetTime(time_.Now());
    tweens_.SetTime(time_.Now());

    RunStage(Stage::Input);    // taps first, so this frame's logic reacts to them
    RunStage(Stage::Physics);  // contacts from last frame's positions
    StartNewComponents();      // Start before the first Update
    UpdateComponents();        // the game manager's Update drives the framework's frame step
    routines_.Advance();
    tweens_.Update();
    dispatcher_.RunPending();  // work handed over from other threads
    FlushDestroyed();          // marked objects go here and nowhere else
    scenes_.ProcessPending();  // a requested scene change, after the flush so nothing half-dead moves over
    RunStage(Stage::Render);   // last: draws the settled tree
}

void Application::RunStage(Stage stage) {
    auto& work = stages_[static_cast<int>(stage)];
    if (!work) return;
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("frame stage failed: ") + e.what());
    }
}

void Application::QueueDestroy(EngineObject& object) { destroyQueue_.push_back(object.Id()); }

void Application::QueueStart(Component& component) { startQueue_.emplace_back(&component); }

void Application::AddToUpdate(Component& component) {
    if (component.updateSlot_ >= 0) return;
    component.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&component);
    ++updateCount_;
}

void Application::RemoveFromUpdate(Component& component) {
    if (component.updateSlot_ < 0) return;
    updateList_[static_cast<size_t>(component.updateSlot_)] = nullptr;
    component.updateSlot_ = -1;
    updateListHasHoles_ = true;
    --updateCount_;
}

void Application::StartNewComponents() {
    if (startQueue_.empty()) return;
    // Components that appear during this stage start next frame.
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
        if (Component* c = ref.Get()) ComponentLifecycle::RunStart(*c);
    }
}

void Application::UpdateComponents() {
    // Components that join the list during the walk are updated from next frame.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = updateList_[i]) ComponentLifecycle::RunUpdate(*c);
    }
    CompactUpdateList();
}

void Application::CompactUpdateList() {
    if (!updateListHasHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < updateList_.size(); ++i) {
        if (Component* c = updateList_[i]) {
            c->updateSlot_ = static_cast<int>(out);
            updateList_[out++] = c;
        }
    }
    updateList_.resize(out);
    updateListHasHoles_ = false;
}

void Application::FlushDestroyed() {
    // OnDestroy hooks may mark more objects; those go in the same flush.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            EngineObject* object = EngineObject::Resolve(id);
            if (!object) continue;  // already gone with an ancestor
            if (auto* entity = dynamic_cast<Entity*>(object)) {
                Entity::DestroyImmediate(entity);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                Entity& owner = component->GetEntity();
                ComponentLifecycle::Teardown(*component);
                owner.RemoveComponent(component);
            }
        }
    }
    if (!destroyQueue_.empty()) Log::Warning("destroy flush: objects marked during teardown wait for the next frame");
    CompactUpdateList();
}

void Application::NotifyPause(bool paused) {
    ForEachRunningComponent(scenes_, [paused](Component& c) { ComponentLifecycle::RunPause(c, paused); });
}

void Application::NotifyQuit() {
    quitRequested_ = true;
    ForEachRunningComponent(scenes_, [](Component& c) { ComponentLifecycle::RunQuit(c); });
}

}  // namespace Engine
