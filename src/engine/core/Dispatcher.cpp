/*
 * Collects tasks in one list and runs them from another, so the lock is held only for the swap and
 * a running task can enqueue more.
 */
#include "engine/core/Dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

void Dispatcher::Enqueue(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

void Dispatcher::RunPending() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& task : running_) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread task failed");
        }
    }
    // Must be empty before the next swap, or finished tasks would return to pending_ and run
    // again.
    running_.clear();
}

size_t Dispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace Engine
