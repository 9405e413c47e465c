#include "engine/storage/TaskRunner.h"

#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;

// Every suite here starts threads: the ThreadSanitizer build runs "Threads".

TEST(TaskRunnerThreads, RunsTasksInPostingOrder) {
    std::vector<int> order;  // touched by the worker only, read after Drain
    TaskRunner runner;
    for (int i = 0; i < 1000; ++i) runner.Post([&order, i] { order.push_back(i); });
    runner.Drain();
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[i], i);
}

TEST(TaskRunnerThreads, PostsFromManyThreadsAllRunInEachPostersOrder) {
    constexpr int kThreads = 4, kPerThread = 250;
    std::vector<std::pair<int, int>> seen;  // (poster, sequence)
    TaskRunner runner;
    {
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < kPerThread; ++i) runner.Post([&seen, t, i] { seen.emplace_back(t, i); });
            });
        }
    }
    runner.Drain();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (auto [t, i] : seen) ASSERT_EQ(i, next[t]++) << "poster " << t;
}

TEST(TaskRunnerThreads, DrainWaitsForEverythingPostedBefore) {
    TaskRunner runner;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    int done = 0;  // worker only until Drain returns
    // The first task holds the worker until another thread opens the gate,
    // so a Drain that does not wait would see the tasks unfinished.
    runner.Post([opened] { opened.wait(); });
    for (int i = 0; i < 100; ++i) runner.Post([&done] { ++done; });
    std::jthread opener([&gate] { gate.set_value(); });
    runner.Drain();
    EXPECT_EQ(done, 100);
}

TEST(TaskRunnerThreads, DestructorRunsPendingTasksIncludingOnesPostedWhileStopping) {
    std::atomic<int> done{0};
    {
        TaskRunner runner;
        for (int i = 0; i < 100; ++i) runner.Post([&done] { ++done; });
        // A write that schedules its follow-up must not be cut off by quit.
        runner.Post([&runner, &done] { runner.Post([&done] { done += 1000; }); });
    }
    EXPECT_EQ(done.load(), 1100);
}

TEST(TaskRunnerThreads, ThrowingTaskIsLoggedAndLaterTasksStillRun) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        const char* expectedInLog;
    };
    const Case cases[] = {
        {"std exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {"other value", [] { throw 42; }, "unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        bool later = false;
        TaskRunner runner;
        runner.Post(c.thrower);
        runner.Post([&later] { later = true; });
        runner.Drain();
        EXPECT_TRUE(later);
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expectedInLog), std::string::npos) << errors[0];
    }
}

TEST(TaskRunnerThreads, DrainFromATaskIsRefusedInsteadOfDeadlocking) {
    LogCapture log;
    TaskRunner runner;
    runner.Post([&runner] { runner.Drain(); });
    runner.Drain();
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Engine
