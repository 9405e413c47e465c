#pragma once
// One worker thread that runs posted tasks in the order they were posted:
// the save writer, so file writes leave the main thread but never overtake
// one another. Post and Drain may be called from any thread except that
// Drain must not be called from a task (it would wait for itself).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class TaskRunner {
public:
    // Starts the worker thread.
    TaskRunner();
    // Runs every task still queued (quitting waits for pending writes), then
    // joins the worker.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Queues a task behind all tasks posted before it. A task that throws is
    // logged as an error and the worker goes on with the next one.
    void Post(std::function<void()> task);

    // Blocks until every task posted before this call has finished. Tasks
    // posted meanwhile (by other threads or by the tasks) are not waited for.
    void Drain();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a task arrived or stop
    std::condition_variable finished_;  // Drain: a task finished
    std::deque<std::function<void()>> queue_;
    std::uint64_t posted_ = 0;    // tasks ever posted
    std::uint64_t completed_ = 0; // tasks ever finished (run in order, so a count is enough)
    bool stopping_ = false;
    std::thread worker_;  // last: starts after the fields it uses exist
};

}  // namespace Engine
