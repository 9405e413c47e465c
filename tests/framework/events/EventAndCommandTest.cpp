// Events by exact class, posted-event delivery, commands through chains and
// observers.

#include "FrameworkTestSupport.h"
#include "framework/events/EventLoop.h"
#include "framework/scene/BaseBehaviour.h"

using namespace Vantor;
using FrameworkTest::FrameworkFixture;

namespace {

// Exercises the event loop on its own, then the events and commands of a scene. Handlers and
// receivers write to a string list, and comparing the whole list checks both who was called and in
// what order. An event goes to the handlers of its exact class, from the list as it stood when the
// delivery began. A command passes the chains, then the observers, and then executes itself.
// Events posted to a scene are delivered by the frame step, while posted commands wait for
// DispatchCmd or for a SendCmd made outside a drain.
struct A : BaseEvent {};
struct B : A {};

struct Listener {
    std::vector<std::string> seen;
    void OnA(A&) { seen.push_back("A"); }
    void OnB(B&) { seen.push_back("B"); }
};

TEST(EventLoopTest, DeliveryByExactClassDuplicatesAndRemoval) {
    EventLoop loop;
    Listener l;
    loop.AddEvent<A>(&l, &Listener::OnA);
    loop.AddEvent<A>(&l, &Listener::OnA);
    loop.AddEvent<B>(&l, &Listener::OnB);
    loop.SendEvent<B>();  // only the B handler: no delivery to base-class handlers
    loop.SendEvent<A>();  // registered twice: called twice
    EXPECT_EQ(l.seen, (std::vector<std::string>{"B", "A", "A"}));
    // Takes out one of the two equal registrations, so the next send still logs one A. The second
    // removal below empties the list.
    loop.RemoveEvent<A>(&l, &Listener::OnA);
    l.seen.clear();
    loop.SendEvent<A>();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"A"}));
    loop.RemoveEvent<A>(&l, &Listener::OnA);
    EXPECT_EQ(loop.Handlers().count(std::type_index(typeid(A))), 0u);  // the entry goes with its last handler
    loop.SendEvent<TestGlobalEvent>();                                  // no handlers: nothing
}

TEST(EventLoopTest, HandlersChangedDuringDeliveryCountFromTheNextOne) {
    EventLoop loop;
    std::vector<std::string> calls;
    // Declared before it is assigned so that the lambda can capture it by reference and hand
    // RemoveEvent the same handler that was registered.
    EventHandler self;
    self = EventHandler::For<A>([&](A&) {
        calls.push_back("self");
        loop.RemoveEvent(typeid(A), self);
        loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("added"); }));
    });
    loop.AddEvent(typeid(A), self);
    loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("second"); }));
    // The first send works through self and second although self has already been replaced. The
    // second send sees the new list, which is second followed by added.
    loop.SendEvent<A>();
    loop.SendEvent<A>();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second", "second", "added"}));
}

TEST(EventLoopTest, AHandlerThatRemovesItselfFinishesTheDeliveryAndIsGoneFromTheNext) {
    EventLoop loop;
    std::vector<std::string> calls;
    EventHandler once;
    once = EventHandler::For<A>([&](A&) {
        calls.push_back("once");
        loop.RemoveEvent(typeid(A), once);
    });
    const EventHandler later = EventHandler::For<A>([&](A&) {
        calls.push_back("later");
        loop.RemoveEvent(typeid(A), later);  // the last one: the class's entry goes after this delivery
    });
    loop.AddEvent(typeid(A), once);
    loop.AddEvent(typeid(A), later);
    // once removes itself from the front of the list while later is still to come. If the removal
    // shifted the list being walked, later would be skipped.
    loop.SendEvent<A>();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "later"}));
    EXPECT_EQ(loop.Handlers().count(std::type_index(typeid(A))), 0u);
    loop.SendEvent<A>();
    EXPECT_EQ(calls.size(), 2u);
    loop.AddEvent(typeid(A), later);  // the class can take handlers again
    loop.SendEvent<A>();
    EXPECT_EQ(calls.back(), "later");
}

TEST(EventLoopTest, AHandlerAddedDuringADeliveryIsFirstCalledByTheNext) {
    EventLoop loop;
    std::vector<std::string> calls;
    // Limits the additions to the first delivery; otherwise the second one would add twenty more
    // handlers.
    int adds = 0;
    loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) {
        calls.push_back("adder");
        if (adds++ == 0) {
            // Enough to move the list's storage, which the delivery must not notice.
            for (int i = 0; i < 20; ++i) loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("added"); }));
        }
    }));
    loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("second"); }));
    loop.SendEvent<A>();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "second"}));
    calls.clear();
    loop.SendEvent<A>();
    // One adder, one second and the twenty handlers added during the first delivery. New handlers
    // go behind the old ones, so second stays at index 1.
    ASSERT_EQ(calls.size(), 22u);
    EXPECT_EQ(calls[1], "second");
    EXPECT_EQ(calls.back(), "added");
}

// Deliveries inside deliveries, a handler that fails after changing the
// list, and a handler that destroys its own loop: each delivery still calls
// the list it started with, and later deliveries see the changes.
TEST(EventLoopTest, NestedFailingAndSelfDestroyingDeliveriesKeepTheirOwnList) {
    // Held by pointer because a handler further down destroys the loop during its own delivery.
    auto loop = std::make_unique<EventLoop>();
    std::vector<std::string> calls;
    int depth = 0;
    loop->AddEvent(typeid(A), EventHandler::For<A>([&](A&) {
        calls.push_back("outer" + std::to_string(depth));
        // Only the outermost call nests. The inner calls find depth at 1 and 2 and just log, which
        // ends the recursion.
        if (depth++ == 0) {
            loop->SendEvent<A>();  // nested: sees the list before the change below
            loop->AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("new"); }));
            loop->SendEvent<A>();  // nested again: sees it after
        }
    }));
    loop->AddEvent(typeid(A), EventHandler::For<A>([&](A&) { calls.push_back("tail"); }));
    // Trace: outer0 logs, the first nested send gives outer1 and tail, and then new is added. The
    // second nested send gives outer2, tail and new. The outermost delivery then resumes its
    // original list, so it ends with tail and does not call new.
    loop->SendEvent<A>();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "tail", "outer2", "tail", "new", "tail"}));

    calls.clear();
    loop->AddEvent(typeid(B), EventHandler::For<B>([&](B&) {
        loop->AddEvent(typeid(B), EventHandler::For<B>([&](B&) { calls.push_back("kept"); }));
        throw std::runtime_error("after a change");
    }));
    EXPECT_THROW(loop->SendEvent<B>(), VantorFrameworkException);
    // The failing handler and the one it added before throwing: an exception does not roll back
    // changes to the list.
    EXPECT_EQ(loop->Handlers().at(std::type_index(typeid(B))).size(), 2u);

    calls.clear();
    loop->AddEvent(typeid(TestGlobalEvent), EventHandler::For<TestGlobalEvent>([&](TestGlobalEvent&) {
        calls.push_back("destroyer");
        loop->AddEvent(typeid(TestGlobalEvent), EventHandler::For<TestGlobalEvent>([](TestGlobalEvent&) {}));
        // The handler must not touch loop after this. The delivery still has to reach the next
        // handler, so it cannot depend on the loop being alive.
        loop.reset();
    }));
    loop->AddEvent(typeid(TestGlobalEvent), EventHandler::For<TestGlobalEvent>([&](TestGlobalEvent&) { calls.push_back("after"); }));
    loop->SendEvent<TestGlobalEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyer", "after"}));
    EXPECT_EQ(loop, nullptr);
}

TEST(EventLoopTest, HandlerErrorsAreWrappedOrPassedOnAndStopTheDelivery) {
    EventLoop loop;
    int after = 0;
    loop.AddEvent(typeid(A), EventHandler::For<A>([](A&) { throw std::out_of_range("bad index"); }));
    loop.AddEvent(typeid(A), EventHandler::For<A>([&](A&) { ++after; }));
    try {
        loop.SendEvent<A>();
        // Without this, a send that returned normally would skip the catch block and the test
        // would pass.
        FAIL();
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "SendEvent Exception");
        // An exception of another type is wrapped under a fixed message, and the original stays
        // reachable through Inner with its type intact.
        EXPECT_THROW(std::rethrow_exception(e.Inner()), std::out_of_range);
    }
    EXPECT_EQ(after, 0);

    EventLoop other;
    other.AddEvent(typeid(B), EventHandler::For<B>([](B&) { throw VantorFrameworkException("own"); }));
    try {
        other.SendEvent<B>();
        FAIL();
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "own");  // unchanged
    }
}

class FrameworkEventTest : public FrameworkFixture {};

TEST_F(FrameworkEventTest, PostedEventsArriveInTheSameStepWithAWarningFromTheHundredth) {
    int delivered = 0;
    scene()->AddEvent(typeid(A), EventHandler::For<A>([&](A&) {
        if (++delivered == 1) scene()->PostEvent(std::make_shared<B>());  // posted during the drain
    }));
    int bs = 0;
    scene()->AddEvent(typeid(B), EventHandler::For<B>([&](B&) { ++bs; }));
    // The first A posts a B while a hundred A events are still queued. The B lines up behind them
    // and is delivered in the same frame.
    for (int i = 0; i < 101; ++i) scene()->PostEvent(std::make_shared<A>());
    size_t warnings = 0;
    for (const auto& l : log.Lines()) warnings += l.text == "EventQue is Full";
    EXPECT_EQ(warnings, 2u);  // the 100th and the 101st post
    Frame();
    EXPECT_EQ(delivered, 101);
    EXPECT_EQ(bs, 1);
    EXPECT_EQ(scene()->Loop().QueuedCount(), 0u);
}

// Points to the journal of the running CommandTest. Cmd and Receiver write through it, so they may
// only be used while that fixture is alive.
std::vector<std::string>* g_journal = nullptr;

// Logs its own execution, which shows where that step falls among the notifications.
struct Cmd : ICommand {
    std::string name;
    explicit Cmd(std::string n) : name(std::move(n)) {}
    void Excute() override { g_journal->push_back("exec:" + name); }
};

// Logs first and runs the hook second, so the journal shows the delivery even when the hook leaves
// the chain or sends another command. The cast relies on these tests sending no command type but
// Cmd.
struct Receiver : SceneObject, INotify {
    std::string id;
    std::function<void(Receiver&, ICommand&)> hook;
    explicit Receiver(std::string i) : id(std::move(i)) {}
    void OnNotify(ICommand& cmd) override {
        g_journal->push_back(id + ":" + static_cast<Cmd&>(cmd).name);
        if (hook) hook(*this, cmd);
    }
};

class CommandTest : public FrameworkFixture {
protected:
    CommandTest() {
        g_journal = &journal;
        // The order of the names is the order in which the chains are walked. A scene accepts this
        // call once; a repeat raises, as the first command test checks.
        std::vector<std::string> points{"a", "b"};
        scene()->InitChainPoints(&points);
    }
    ~CommandTest() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

// The receivers are created in a different order from the one expected: the observer comes first,
// and b1 comes before both receivers on chain a. A walk by creation time would therefore fail.
TEST_F(CommandTest, ChainsInDeclarationOrderThenObserversThenExecute) {
    auto obs = SceneObject::New<Receiver>("obs");
    auto b1 = SceneObject::NewOnChain<Receiver>("b", "b1");
    auto a1 = SceneObject::NewOnChain<Receiver>("a", "a1");
    auto a2 = SceneObject::NewOnChain<Receiver>("a", "a2");
    scene()->SendCmd(std::make_shared<Cmd>("x"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a1:x", "a2:x", "b1:x", "obs:x", "exec:x"}));

    journal.clear();
    // a2 and b1 must still get this command, so leaving a chain cannot disturb the walk in
    // progress.
    a1->hook = [&](Receiver& self, ICommand&) { self.ReleaseNotify(); };  // leaves its chain mid-walk
    scene()->SendCmd(std::make_shared<Cmd>("y"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a1:y", "a2:y", "b1:y", "obs:y", "exec:y"}));
    EXPECT_TRUE(a1->ChainPoint().empty());

    std::vector<std::string> again{"a"};
    EXPECT_THROW(scene()->InitChainPoints(&again), VantorFrameworkException);
    // An unknown chain name is reported in the log and does not raise, unlike the repeated
    // InitChainPoints above.
    SceneObject::NewOnChain<Receiver>("nowhere", "lost");
    EXPECT_TRUE(log.Contains("添加节点错误 : 没有找到Chain挂载点"));
}

TEST_F(CommandTest, ReceiversReleasedWithReleaseNotifyGetNoFurtherCommands) {
    auto obs = SceneObject::New<Receiver>("obs");
    auto other = SceneObject::New<Receiver>("other");
    auto chained = SceneObject::NewOnChain<Receiver>("a", "chained");
    scene()->SendCmd(std::make_shared<Cmd>("x"));
    obs->ReleaseNotify();
    chained->ReleaseNotify();
    journal.clear();
    scene()->SendCmd(std::make_shared<Cmd>("y"));
    EXPECT_EQ(journal, (std::vector<std::string>{"other:y", "exec:y"}));
    obs->SetNotify();  // and back in, as an observer again
    journal.clear();
    scene()->SendCmd(std::make_shared<Cmd>("z"));
    // obs comes before other although it rejoined later, so observers are not ordered by when they
    // registered.
    EXPECT_EQ(journal, (std::vector<std::string>{"obs:z", "other:z", "exec:z"}));
}

TEST_F(CommandTest, PostedCommandsWaitAndSendInsideADrainDoesNotNest) {
    auto obs = SceneObject::New<Receiver>("obs");
    scene()->PostCmd(std::make_shared<Cmd>("outer"));
    scene()->PostCmd(std::make_shared<Cmd>("later"));
    Frames(2);
    EXPECT_TRUE(journal.empty());  // the frame step never drains commands
    // The name check matters because the hook also runs for inner and later. Without it, each
    // inner command would send another.
    obs->hook = [&](Receiver&, ICommand& cmd) {
        if (static_cast<Cmd&>(cmd).name == "outer") scene()->SendCmd(std::make_shared<Cmd>("inner"));
    };
    scene()->DispatchCmd();
    // inner is delivered at once inside outer's delivery, without starting a
    // second drain: "later" waits for the running one.
    EXPECT_EQ(journal, (std::vector<std::string>{"obs:outer", "obs:inner", "exec:inner", "exec:outer", "obs:later",
                                                 "exec:later"}));
    EXPECT_FALSE(scene()->Notify().IsDispatching());
}

TEST_F(CommandTest, SendCmdOutsideADrainDeliversThenDrainsThePostedQueue) {
    auto obs = SceneObject::New<Receiver>("obs");
    scene()->PostCmd(std::make_shared<Cmd>("posted"));
    // now overtakes the command posted before it, because a send delivers its own command before
    // it drains the queue.
    scene()->SendCmd(std::make_shared<Cmd>("now"));
    EXPECT_EQ(journal, (std::vector<std::string>{"obs:now", "exec:now", "obs:posted", "exec:posted"}));
}

TEST_F(CommandTest, ComponentsReceiveCommandsThroughAnAdaptorUntilRemoved) {
    // A local class cannot reach the fixture's members, so it gets the journal through a pointer,
    // which must be set before the first command is sent.
    struct Panel : BaseBehaviour {
        std::vector<std::string>* out = nullptr;
        void OnNotify(ICommand& cmd) override { out->push_back("panel:" + static_cast<Cmd&>(cmd).name); }
    };
    Engine::Entity* e = Engine::Entity::Create("panel");
    auto* panel = e->AddComponent<Panel>();
    panel->out = &journal;
    panel->SetNotify("b");
    // The component is already registered on chain b, and a second registration raises even when
    // it asks for the observer list.
    EXPECT_THROW(panel->SetNotify(), VantorFrameworkException);
    scene()->SendCmd(std::make_shared<Cmd>("x"));
    Engine::Entity::Destroy(e);
    // Gives the destruction a frame to take effect before y is sent. With no receiver left, y
    // still executes.
    Frame();
    scene()->SendCmd(std::make_shared<Cmd>("y"));
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:x", "exec:x", "exec:y"}));
}

}  // namespace
