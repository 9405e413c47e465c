#include "engine/storage/TaskRunner.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

TaskRunner::TaskRunner() : worker_([this] { Run(); }) {}

TaskRunner::~TaskRunner() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The worker empties the queue before it leaves, so nothing posted is dropped.
    worker_.join();
}

void TaskRunner::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        ++posted_;
    }
    wake_.notify_one();
}

void TaskRunner::Drain() {
    if (std::this_thread::get_id() == worker_.get_id()) {
        Log::Error("TaskRunner: Drain called from a task; it would wait for itself");
        return;
    }
    std::unique_lock lock(mutex_);
    const std::uint64_t target = posted_;
    finished_.wait(lock, [&] { return completed_ >= target; });
}

void TaskRunner::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to do
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            if (task) task();
        } catch (const std::exception& e) {
            Log::Error(std::string("TaskRunner: task failed: ") + e.what());
        } catch (...) {
            Log::Error("TaskRunner: task failed with an unknown exception");
        }
        // Destroy the task (and what it captured) before it counts as done,
        // so Drain's caller sees its captures released.
        task = nullptr;
        lock.lock();
        ++completed_;
        finished_.notify_all();
    }
}

}  // namespace Engine
