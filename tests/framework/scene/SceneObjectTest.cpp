// Scene objects and the frame step: registration, slots, ticks, destruction.

#include "FrameworkTestSupport.h"
#include "framework/scene/SceneObject.h"
#include "framework/timer/Timer.h"
#include "support/ContentTestSupport.h"

using namespace Vantor;
using FrameworkTest::FrameworkFixture;

namespace {

// The tests run real frames through the fixture and read back which objects ticked. Each Ticker
// appends its name to the list this pointer leads to, which is the running test's own ticks
// member, so the list's content and order record the walk over the slots. An object made with New
// waits in the pre-container until the next Frame() gives it a slot, so tests step a frame before
// they look at slots. While the pointer is null, a tick still counts but leaves no name.
std::vector<std::string>* g_ticks = nullptr;

class Ticker : public SceneObject, public IUpdate {
public:
    explicit Ticker(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void(Ticker&)> onTick;
    int ticks = 0;
    // The count and the name are recorded before onTick runs, so a tick that throws or destroys
    // something still shows in the list.
    void Update() override {
        ++ticks;
        if (g_ticks) g_ticks->push_back(name);
        if (onTick) onTick(*this);
    }
    int Slot() const;
};

class Plain : public SceneObject {};

class SceneObjectTest : public FrameworkFixture {
protected:
    SceneObjectTest() { g_ticks = &ticks; }
    // The list dies with this fixture, before the base class is torn down; a null pointer keeps a
    // late tick from writing into it.
    ~SceneObjectTest() override { g_ticks = nullptr; }
    std::vector<std::string> ticks;
};

TEST_F(SceneObjectTest, ObjectMadeBeforeTheStepTicksThisFrameOneMadeDuringATickNextFrame) {
    auto a = SceneObject::New<Ticker>("a");
    std::shared_ptr<Ticker> b;
    a->onTick = [&](Ticker&) {
        // Without the check, each later tick of a would make another Ticker and replace b.
        if (!b) b = SceneObject::New<Ticker>("b");
    };
    EXPECT_FALSE(a->IsUpdateMode());  // waiting in the pre-container
    Frame();
    EXPECT_TRUE(a->IsUpdateMode());
    EXPECT_EQ(ticks, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(SceneObjectTest, SlotsReuseTheLowestFreedIndexAndThe65thGrowsTheContainer) {
    Frame();
    const int existing = scene()->Updates().Count();  // the scene's own sequencer controller
    std::vector<std::shared_ptr<Ticker>> objs;
    // Names match slots: with existing = 1 this makes 63 Tickers, "1" to "63", which fill the
    // container exactly.
    for (int i = existing; i < 64; ++i) objs.push_back(SceneObject::New<Ticker>(std::to_string(i)));
    Frame();
    EXPECT_EQ(scene()->Updates().Capacity(), 64);
    EXPECT_FALSE(log.Contains("Expand"));
    auto extra = SceneObject::New<Ticker>("64");
    Frame();
    EXPECT_EQ(scene()->Updates().Capacity(), 128);
    EXPECT_EQ(scene()->Updates().At(64), extra.get());
    EXPECT_TRUE(log.Contains("UpdateContainer Expand, Now Capacity : 128"));

    // The cast needs a Ticker in slot 3, so existing may be at most 3.
    static_cast<Ticker*>(scene()->Updates().At(3))->Destroy();
    auto late = SceneObject::New<Ticker>("late");
    Frame();
    EXPECT_EQ(scene()->Updates().At(3), late.get());  // took the freed slot 3
    ticks.clear();
    // The scene's own updaters leave no name, so list positions lag slots by existing: with 1 of
    // them, slot 3 is entry 2.
    Frame();
    // Slot order, not creation order: "late" is ticked before slots 4..64.
    EXPECT_EQ(ticks[3 - existing], "late");
    EXPECT_EQ(ticks.back(), "64");
}

TEST_F(SceneObjectTest, DestroyDuringTheWalkSkipsTheVictimAndIsFinal) {
    auto a = SceneObject::New<Ticker>("a");
    auto b = SceneObject::New<Ticker>("b");
    auto c = SceneObject::New<Ticker>("c");
    Frame();
    ticks.clear();
    a->onTick = [&](Ticker&) { b->Destroy(); };
    Frame();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(b->IsDestroyed());
    b->Destroy();  // a second destroy does nothing
    // Registering a destroyed object neither throws nor brings it back.
    b->SetUpdate();
    Frame();
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "b"), 0);

    // An object destroyed while it waits in the pre-container never ticks.
    auto d = SceneObject::New<Ticker>("d");
    d->Destroy();
    Frame();
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "d"), 0);
}

TEST_F(SceneObjectTest, DestroyedObjectsEqualEmpty) {
    auto a = SceneObject::New<Plain>();
    auto b = SceneObject::New<Plain>();
    EXPECT_TRUE(SameObject(a.get(), a.get()));
    EXPECT_FALSE(SameObject(a.get(), b.get()));
    EXPECT_FALSE(IsNull(a));
    // The shared_ptr still holds the object; Destroy changes how it compares, not its memory, so
    // calling Equals on it below is valid.
    a->Destroy();
    EXPECT_TRUE(IsNull(a));
    EXPECT_TRUE(SameObject(a.get(), nullptr));
    EXPECT_TRUE(a->Equals(nullptr));
    b->Destroy();
    EXPECT_TRUE(SameObject(a.get(), b.get()));  // both destroyed: both empty
}

TEST_F(SceneObjectTest, RegistrationRulesRaiseForClassesWithoutTheInterface) {
    auto plain = SceneObject::New<Plain>();
    EXPECT_THROW(plain->SetUpdate(), VantorFrameworkException);
    EXPECT_THROW(plain->SetNotify(), VantorFrameworkException);
    EXPECT_THROW(plain->SetNotify("a"), VantorFrameworkException);
    // Ticker can tick but does not meet the chain's requirement; "x" is its constructor argument,
    // the name seen in the tick list below.
    EXPECT_THROW(SceneObject::NewOnChain<Ticker>("a", "x"), VantorFrameworkException);
    // The tick registration happened before the refusal and stays.
    Frame();
    EXPECT_EQ(ticks, (std::vector<std::string>{"x"}));
}

TEST_F(SceneObjectTest, DestroyReleasesTimersHandlersAndRoutines) {
    struct Owner : SceneObject {
        int events = 0;
        void On(TestGlobalEvent&) { ++events; }
    };
    auto owner = SceneObject::New<Owner>();
    int frames = 0, fired = 0;
    owner->StartOnceTimer([&](ITimer&) { ++fired; }, [&](ITimer&) { ++frames; }, 10.0f);
    std::shared_ptr<ITimer> repeating = owner->StartTimer([&](ITimer&) { ++fired; }, 0.0f);
    owner->AddEvent<TestGlobalEvent>(owner.get(), &Owner::On);
    owner->AddEvent<TestGlobalEvent>(owner.get(), &Owner::On);
    // Two adds and one remove must leave exactly one handler, so a single send raises events to 1,
    // not 0 or 2.
    owner->RemoveEvent<TestGlobalEvent>(owner.get(), &Owner::On);
    int routineSteps = 0;
    // The coroutine uses this closure's captures by reference to the closure itself, so it must
    // stay a named local that outlives the routine.
    auto routine = [&]() -> Engine::Routine {
        for (;;) {
            ++routineSteps;
            co_await Engine::Wait::NextFrame();
        }
    };
    owner->StartCoroutine(routine());
    Frame();
    scene()->SendEvent<TestGlobalEvent>();
    EXPECT_EQ(owner->events, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fired, 1);  // the zero-length timer fires every tick

    owner->Destroy();
    // A snapshot, so the test does not depend on how many steps ran before the destroy.
    int stepsAtDestroy = routineSteps;
    Frames(3);
    scene()->SendEvent<TestGlobalEvent>();
    EXPECT_EQ(owner->events, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(routineSteps, stepsAtDestroy);
    EXPECT_TRUE(std::dynamic_pointer_cast<Timer>(repeating)->IsDestroyed());
}

TEST_F(SceneObjectTest, AnErrorInATickEndsTheStepAndTheRestWaits) {
    auto a = SceneObject::New<Ticker>("a");
    auto b = SceneObject::New<Ticker>("b");
    bool fail = true;
    a->onTick = [&](Ticker&) {
        if (fail) {
            // Cleared before the throw so that the second frame gets past a and reaches b.
            fail = false;
            throw std::runtime_error("tick failed");
        }
    };
    Frame();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.Contains("tick failed"));
    Frame();
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(SceneObjectTest, MemoryReportWritesGb2312WithTheHeaders) {
    auto a = SceneObject::New<Ticker>("a");
    Frame();
    auto waiting = SceneObject::New<Plain>();  // not ticking: not in any container
    // Made after the last Frame(), so it is still in the pre-container when the report is written.
    auto pending = SceneObject::New<Ticker>("p");
    // A folder of its own: a run of this test beside this one writes the same name.
    TestSupport::ContentFolder folder;
    const std::string path = (folder / "memory_report.txt").string();
    ASSERT_TRUE(scene()->MemoryReport(path));
    // Binary mode keeps the \r\n pairs and the GB2312 bytes as they are on disk.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(4096, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // The blank line right after entry 0 shows that the Plain object is not listed. The type in
    // update slot 0 is left open because the scene's own updater may hold it.
    EXPECT_NE(bytes.find("PreContainer:\r\n[0]:Type:Ticker\r\n\r\nUpdateContainer:\r\n[0]:Type:"),
              std::string::npos);
    // Two Tickers are alive, a and p, so a count of 1 does not add the two containers together.
    EXPECT_NE(bytes.find("Type:Ticker Count:1"), std::string::npos);
    // "统计信息：" in GB2312.
    EXPECT_NE(bytes.find("\xCD\xB3\xBC\xC6\xD0\xC5\xCF\xA2\xA3\xBA"), std::string::npos);
}

}  // namespace
