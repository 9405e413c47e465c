// Posting events from other threads while the main thread drains (run under
// ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/GI.h"
#include "framework/events/EventLoop.h"
#include "framework/scene/SceneObject.h"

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

struct Poster : SceneObject {};

class SceneEventThreads : public FrameworkTest::FrameworkFixture {};

// A worker never sees the current scene (the main thread replaces it here
// every few frames); what it posts through a scene object reaches the main
// thread by the dispatcher, in order, and lands in the scene current then.
TEST_F(SceneEventThreads, AWorkersPostsReachTheSceneThroughTheDispatcherWhileScenesChange) {
    constexpr int kPosts = 300;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> seen;
    bool offMain = false;
    const EventHandler handler = EventHandler::For<Numbered>([&](Numbered& e) {
        offMain = offMain || std::this_thread::get_id() != mainThread;
        seen.push_back(e.index);
    });
    scene()->AddEvent(typeid(Numbered), handler);
    auto poster = SceneObject::New<Poster>();

    bool workerSawTheScene = true;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        workerSawTheScene = GI::CurrentScene() || GI::EventCtrl() || GI::CmdCtrl() || GI::CoroutineMgr() ||
                            GI::SceneCtrl() || GI::TimerMgr();
        for (int i = 0; i < kPosts; ++i) poster->PostEvent(std::make_shared<Numbered>(0, i));
        done = true;
    });
    for (int frame = 1; !done.load(); ++frame) {
        Frame();
        if (frame % 3 == 0) {
            // Deliver what the old scene still holds, then replace it.
            while (auto ev = scene()->GetEvent()) scene()->SendEvent(ev);
            SceneController::Instance().AttachScene(SceneController::Uniform());
            scene()->AddEvent(typeid(Numbered), handler);
        }
    }
    worker.join();
    Frames(2);  // the dispatcher stage posts, the next frame step delivers

    EXPECT_FALSE(workerSawTheScene);
    EXPECT_FALSE(offMain);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[i], i);
}

}  // namespace
