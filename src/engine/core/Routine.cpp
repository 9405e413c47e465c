/*
 * Connects coroutine suspension to the runner's task. Each awaiter records on the task what it
 * waits for, and the runner later resumes the top of the task's stack. Nested routines push and
 * pop that stack, so a whole chain shares one task and one wait.
 */
#include "engine/core/Routine.h"

#include <stdexcept>

#include "engine/core/RoutineRunner.h"

namespace Engine {

Routine::Routine(Handle h) : frame_(std::make_shared<RoutineFrame>(h)) {}

bool Routine::Done() const { return !frame_ || frame_->handle.done(); }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return std::noop_coroutine();
    // The finished routine must leave the stack first, so that back() is the one that awaited it.
    task->stack.pop_back();
    // Continue the routine that awaited this one, in the same resume.
    if (!task->stack.empty()) return task->stack.back();
    return std::noop_coroutine();
}

bool Routine::NestedAwaiter::await_ready() const noexcept { return !child || child->handle.done(); }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    // Thrown here, the error surfaces in the parent at its co_await.
    if (child->started) throw std::logic_error("a routine can run only once");
    child->started = true;
    child->handle.promise().task = task;
    task->stack.push_back(child->handle);
    task->wait = RoutineTask::WaitKind::None;
    // Returning the handle starts the child at once, within the same resume.
    return child->handle;
}

void Routine::NestedAwaiter::await_resume() const {
    // A child's failure continues in the parent, which may catch it.
    if (child && child->handle.promise().error) std::rethrow_exception(child->handle.promise().error);
}

namespace Wait {

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().task->wait = RoutineTask::WaitKind::NextFrame;
}

void Seconds::await_suspend(Routine::Handle h) const {
    RoutineTask* task = h.promise().task;
    task->wait = RoutineTask::WaitKind::Seconds;
    task->resumeAt = task->runner->Now() + seconds;
}

void Until::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    task->wait = RoutineTask::WaitKind::Until;
    task->until = std::move(condition);
}

bool Finished::await_suspend(Routine::Handle h) const {
    RoutineTask* task = h.promise().task;
    // Returning false resumes the caller immediately.
    if (!task->runner->IsRunning(other)) return false;
    task->wait = RoutineTask::WaitKind::Finished;
    task->awaited = other.id;
    return true;
}

}  // namespace Wait
}  // namespace Engine
