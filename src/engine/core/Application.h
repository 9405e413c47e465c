#pragma once
// The frame driver. One Application exists at a time (tests make one per
// case); engine code reaches it through Application::Current().

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class Component;

class Application {
public:
    // The stages that later modules plug into; the rest of the frame is fixed.
    enum class Stage { Input, Physics, Render };

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Main thread only, like everything else here unless it says otherwise.
    static Application& Current();
    static Application* TryCurrent();

    // Any thread: whether the calling thread is the main thread, the one
    // that made the running application. Before any application exists
    // every thread counts as the main thread.
    static bool OnMainThread();
    // Any thread: hands `task` to the running application's dispatcher (it
    // runs in a later frame's dispatcher stage, on the main thread). False,
    // with the task dropped, when no application is running. This is the one
    // way work from another thread reaches the main thread.
    static bool PostToMainThread(std::function<void()> task);
    // Distinct for every Application made in the process (process-wide
    // services use it to notice a new one).
    uint64_t Serial() const { return serial_; }

    // Runs one frame, timed by the clock (a FixedClock of 60 fps by default).
    void Step();
    // Runs one frame of the given duration (variable-step front ends).
    void Step(double dt);
    void SetClock(std::unique_ptr<Clock> clock);

    Time& GetTime() { return time_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineRunner& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    Dispatcher& MainThread() { return dispatcher_; }

    // Installs the work of a pluggable stage (replaces any earlier one).
    void SetStage(Stage stage, std::function<void()> work);

    // What the front end aims for; the fixed clock ignores it.
    int TargetFrameRate() const { return targetFrameRate_; }
    void TargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // App notices, delivered at once to every active component in the world.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // The end-of-frame flush of marked entities and components (also run by
    // Step); exposed so tests and teardown can force it.
    void FlushDestroyed();

    // Bookkeeping used by entities and components.
    void QueueDestroy(EngineObject& object);
    void QueueStart(Component& component);
    void AddToUpdate(Component& component);
    void RemoveFromUpdate(Component& component);
    size_t UpdateCount() const { return updateCount_; }

private:
    void RunFrame();
    void RunStage(Stage stage);
    void StartNewComponents();
    void UpdateComponents();
    void CompactUpdateList();

    Time time_;
    std::unique_ptr<Clock> clock_;
    SceneManager scenes_;
    RoutineRunner routines_;
    TweenManager tweens_;
    Dispatcher dispatcher_;
    std::function<void()> stages_[3];
    std::vector<ObjectId> destroyQueue_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> updateList_;
    size_t updateCount_ = 0;
    bool updateListHasHoles_ = false;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    Application* previous_ = nullptr;
    TweenManager* previousTweens_ = nullptr;
    uint64_t serial_;
};

}  // namespace Engine
