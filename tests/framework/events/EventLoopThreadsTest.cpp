// Posting events from other threads while the main thread drains (run under
// ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/events/EventLoop.h"

using namespace Vantor;

namespace {

struct Numbered : BaseEvent {
    int thread, index;
    Numbered(int t, int i) : thread(t), index(i) {}
};

TEST(EventLoopThreads, PostsFromManyThreadsAreDeliveredOnceEachInPerThreadOrder) {
    EventLoop loop;
    constexpr int kThreads = 4, kPosts = 400;
    std::vector<std::vector<int>> seen(kThreads);
    loop.AddEvent(typeid(Numbered), EventHandler::For<Numbered>([&](Numbered& e) { seen[e.thread].push_back(e.index); }));
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) loop.PostEvent(std::make_shared<Numbered>(t, i));
            ++finished;
        });
    }
    auto drain = [&] {
        while (auto ev = loop.GetEvent()) loop.SendEvent(ev);
    };
    while (finished.load() < kThreads) drain();
    for (auto& p : posters) p.join();
    drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

}  // namespace
