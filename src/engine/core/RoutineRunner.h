#pragma once
// Runs routines on host components. Rules:
// - Start runs the routine at once up to its first wait.
// - Every frame, in the routine stage, each routine whose wait is over resumes
//   (in start order); routines started during the stage wait for the next one.
// - A stopped routine never resumes; stopping is safe from inside the routine.
// - A routine ends when its host is destroyed or the host's entity becomes
//   inactive.
// - An exception escaping a routine is logged and ends it (a nested routine's
//   exception reaches the routine that awaited it first).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;

struct RoutineTask {
    enum class WaitKind { None, NextFrame, Seconds, Until, Finished };
    uint64_t id = 0;
    class RoutineRunner* runner = nullptr;
    Ref<Component> host;
    Routine root;
    std::vector<Routine::Handle> stack;  // nested routines, innermost last
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> until;
    uint64_t awaited = 0;
    bool executing = false;
    bool ended = false;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The current frame's time, set by the frame before components run.
    void SetTime(double now) { now_ = now; }
    double Now() const { return now_; }

    // Starts `routine` on `host`. Returns an empty handle (and logs) when the
    // routine is empty or already started, or the host is inactive.
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void Stop(const Routine& routine);
    void StopAll(const Component& host);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // The routine stage of the frame.
    void Advance();

private:
    RoutineTask* Find(uint64_t id) const;
    void Resume(RoutineTask& task);
    void End(RoutineTask& task);
    bool Due(const RoutineTask& task) const;
    void RemoveEnded();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    double now_ = 0;
    bool advancing_ = false;
};

}  // namespace Engine
