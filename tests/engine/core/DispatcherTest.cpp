// Work handed to the main thread from other threads (run under ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Four workers post 500 numbered tasks each. Order is promised per worker only, so each one gets
// its own list and the interleaving between them is left open.
TEST(DispatcherThreads, TasksFromManyThreadsRunOnTheMainThreadInPerThreadOrder) {
    Dispatcher dispatcher;
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4, kTasks = 500;
    // Needs no lock, because the tasks that fill it are meant to run on the main thread alone.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::atomic<bool> done{false};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                dispatcher.Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // The main thread keeps draining while the workers post.
    std::thread joiner([&] {
        // Joining happens on a helper thread so that the main thread stays free to drain.
        for (auto& w : workers) w.join();
        done = true;
    });
    while (!done) dispatcher.RunPending();
    joiner.join();
    // Picks up tasks posted after the last drain in the loop but before done was set.
    dispatcher.RunPending();

    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(DispatcherThreads, WorkEnqueuedWhileRunningWaitsAndFailuresAreLogged) {
    TestSupport::LogCapture log;
    Dispatcher dispatcher;
    int runs = 0;
    // Queues itself again on each run; if RunPending also took work added meanwhile, it would
    // never return.
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Enqueue(again);
    };
    dispatcher.Enqueue(again);
    dispatcher.Enqueue([] { throw std::runtime_error("ad notice broke"); });
    dispatcher.RunPending();
    EXPECT_EQ(runs, 1);
    // The throwing task is gone and not retried, leaving just the requeued one.
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.RunPending();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(log.Contains("ad notice broke"));
}

}  // namespace
