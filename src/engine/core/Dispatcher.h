#pragma once
// Hands work from any thread to the main thread. Enqueue is thread-safe; the
// frame runs what is pending once per frame. Work enqueued while the queue is
// running waits for the next frame, so a task that re-enqueues itself cannot
// stall a frame.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class Dispatcher {
public:
    // Any thread.
    void Enqueue(std::function<void()> task);
    // Main thread: runs every task enqueued before the call, in order.
    // A task that throws is logged; the rest still run.
    void RunPending();
    // Any thread.
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace Engine
