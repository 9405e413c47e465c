/*
 * Owns the started routines and resumes those whose wait is over. Start runs a routine up to its
 * first wait; Advance then visits the list once per call, asks Due about each task and passes the
 * ready ones to Resume. Ending has two steps: End marks a task, and RemoveEnded frees it when
 * neither the list walk nor the routine itself is still using it. That split lets routines start
 * and stop each other, or themselves, while running.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
// Frame times are exact multiples of 1/60; this only absorbs rounding.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Component& host, Routine routine) {
    if (!routine.Valid()) {
        Log::Warning("routine: cannot start an empty routine");
        return {};
    }
    // A shared frame can be driven by just one task, so a second start through any copy of the
    // Routine is refused with an empty handle.
    if (routine.frame_->started) {
        Log::Warning("routine: a routine can run only once");
        return {};
    }
    if (!host.GetEntity().ActiveInHierarchy()) {
        Log::Warning("routine: cannot start on inactive '" + host.GetEntity().Name() + "'");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->runner = this;
    task->host = &host;
    task->root = std::move(routine);
    RoutineFrame& frame = *task->root.frame_;
    frame.started = true;
    frame.handle.promise().task = task.get();
    task->stack.push_back(frame.handle);
    // The task itself stays put when its unique_ptr moves into the list, so this reference holds.
    // The handle is copied now because the id may be gone after Resume.
    RoutineTask& ref = *task;
    const RoutineHandle handle{ref.id};
    tasks_.push_back(std::move(task));
    Resume(ref);  // may end (and free) the task
    return handle;
}

RoutineTask* RoutineRunner::Find(uint64_t id) const {
    for (const auto& t : tasks_) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (RoutineTask* t = Find(handle.id)) End(*t);
    RemoveEnded();
}

void RoutineRunner::Stop(const Routine& routine) {
    if (!routine.Valid()) return;
    for (const auto& t : tasks_) {
        // Compares root routines, so passing one that runs nested inside another stops nothing.
        if (!t->ended && t->root == routine) End(*t);
    }
    RemoveEnded();
}

void RoutineRunner::StopAll(const Component& host) {
    for (const auto& t : tasks_) {
        if (!t->ended && t->host.Id() == host.Id()) End(*t);
    }
    RemoveEnded();
}

void RoutineRunner::StopAll() {
    for (const auto& t : tasks_) End(*t);
    RemoveEnded();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const RoutineTask* t = Find(handle.id);
    // An ended task can still be in the list awaiting removal, so being found is not enough.
    return t && !t->ended;
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->ended; }));
}

// Marks only: frames are released by RemoveEnded, never while a routine runs
// or while a loop walks the task list.
void RoutineRunner::End(RoutineTask& task) {
    if (task.ended) return;
    task.ended = true;
    task.until = nullptr;
}

void RoutineRunner::Resume(RoutineTask& task) {
    if (task.ended || task.stack.empty()) return;
    // Cleared before resuming, because the next awaiter the routine reaches writes its own wait
    // here.
    task.wait = RoutineTask::WaitKind::None;
    // While this is set RemoveEnded passes the task over, so a routine that stops itself does not
    // have its frame destroyed beneath it; the call at the end of Resume frees it instead.
    task.executing = true;
    task.stack.back().resume();
    task.executing = false;
    Routine::Handle root = task.root.frame_->handle;
    // The root is checked, not the top of the stack: a nested routine that finishes hands control
    // to its parent and leaves the task running.
    if (root.done()) {
        if (auto error = root.promise().error) {
            std::string where = task.host ? task.host->GetEntity().Name() : std::string("?");
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("routine on '" + where + "' failed: " + e.what());
            } catch (...) {
                Log::Error("routine on '" + where + "' failed");
            }
        }
        End(task);
    }
    RemoveEnded();  // no-op while advancing
}

bool RoutineRunner::Due(const RoutineTask& task) const {
    switch (task.wait) {
        case RoutineTask::WaitKind::None:
        case RoutineTask::WaitKind::NextFrame: return true;
        // Waiting 0.2 s at 1/60 s a frame takes 12 frames; if the added times fall a hair short of
        // resumeAt, the tolerance still makes the twelfth frame due.
        case RoutineTask::WaitKind::Seconds: return now_ + kTimeEpsilon >= task.resumeAt;
        case RoutineTask::WaitKind::Until: return !task.until || task.until();
        // An id no longer in the list counts as ended, so the wait also finishes after the other
        // task has been freed.
        case RoutineTask::WaitKind::Finished: return !IsRunning(RoutineHandle{task.awaited});
    }
    return true;
}

void RoutineRunner::Advance() {
    advancing_ = true;
    // Only routines that existed when the stage began; the vector may grow.
    const size_t count = tasks_.size();
    // Indices stay valid because removal is off while advancing_ is set. A routine started during
    // the walk lands past count, having already run to its first wait, and gets its next turn in
    // the next Advance.
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.ended) continue;
        Component* host = task.host.Get();
        // Deactivating the host ends its routines for good; activating it again does not bring
        // them back.
        if (!host || !host->GetEntity().ActiveInHierarchy()) {
            End(task);
            continue;
        }
        bool due = false;
        try {
            // Guards the caller's Until condition. Exceptions from a routine's own body are stored
            // in its promise and reported by Resume.
            due = Due(task);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine wait condition failed: ") + e.what());
            End(task);
            continue;
        }
        if (due) Resume(task);
    }
    advancing_ = false;
    RemoveEnded();
}

void RoutineRunner::RemoveEnded() {
    if (advancing_) return;
    // Detach ended tasks first: destroying a frame can run destructors that
    // stop other routines, which must not see a half-erased vector.
    std::vector<std::unique_ptr<RoutineTask>> ended;
    for (auto& t : tasks_) {
        // Moving a task out leaves a null slot, which the erase below collects. The detached tasks
        // are destroyed on return, when the list is whole again.
        if (t->ended && !t->executing) ended.push_back(std::move(t));
    }
    if (ended.empty()) return;
    std::erase_if(tasks_, [](const auto& t) { return t == nullptr; });
    for (auto& t : ended) {
        // A kept copy of the Routine must not point at the freed task.
        for (auto h : t->stack) h.promise().task = nullptr;
        if (t->root.Valid()) t->root.frame_->handle.promise().task = nullptr;
    }
}

}  // namespace Engine
