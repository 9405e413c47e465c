// Component lifecycle order, deferred destruction and handles.

#include "CoreTestSupport.h"

using namespace Engine;
using CoreTest::CoreFixture;
using CoreTest::Journal;

namespace {

class LifecycleTest : public CoreFixture {};

// Start comes once, before the first update, and is not repeated when the entity is switched off
// and on.
TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    Entity* e = Entity::Create("e");
    AddRecorder(e, "a");
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:update"}));
    journal.clear();
    e->SetActive(false);
    Frames(1);
    e->SetActive(true);
    Frames(1);
    // Destroy only marks the entity, so the journal checked next has no disable or destroy from
    // it.
    Entity::Destroy(e);
    EXPECT_EQ(journal, (Journal{"a:disable", "a:enable", "a:update"}));
    journal.clear();
    Frames(1);
    // The frame still updates it: destruction happens at the flush.
    EXPECT_EQ(journal, (Journal{"a:update", "a:disable", "a:destroy"}));
}

// Two separate gates: an inactive ancestor holds back every hook, while a disabled component on an
// active entity still gets create but not enable, start or update.
TEST_F(LifecycleTest, InactiveEntityDefersCreateAndDisabledComponentDefersStart) {
    Entity* parent = Entity::Create("parent");
    parent->SetActive(false);
    Entity* child = Entity::Create("child", parent);
    auto* r = AddRecorder(child, "c");
    Frames(1);
    EXPECT_TRUE(journal.empty());
    // Disabled while the parent is still inactive, so activation finds the component already
    // switched off.
    r->Enabled(false);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c:create"}));
    r->Enabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c:create", "c:enable", "c:start", "c:update"}));
}

TEST_F(LifecycleTest, OnlyCreatedComponentsGetDestroyAndAncestorsTakeDescendantsAlong) {
    Entity* root = Entity::Create("root");
    Entity* mid = Entity::Create("mid", root);
    Entity* hidden = Entity::Create("hidden", mid);
    hidden->SetActive(false);
    AddRecorder(root, "root");
    AddRecorder(mid, "mid");
    AddRecorder(hidden, "hidden");  // never active: no OnCreate, so no OnDestroy
    // Drops the create and enable entries; starts are still due, which is why they open the list
    // below.
    journal.clear();
    Entity::Destroy(root);
    Frames(1);
    // Parent's components first, then the children depth first.
    EXPECT_EQ(journal, (Journal{"root:start", "mid:start", "root:update", "mid:update", "root:disable",
                                "root:destroy", "mid:disable", "mid:destroy"}));
}

// Components without an Update of their own are left out of the frame's
// update walk; those with one (declared protected, as hooks are) and their
// subclasses are updated every frame.
namespace {
// Has a Start but no Update, so it must be started without joining the update walk.
class Still : public Engine::Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};
class Ticking : public Engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};
// Declares nothing itself; it checks that an inherited Update counts as well.
class TickingToo : public Ticking {};
}  // namespace

// UpdateCount is compared with its value before the components were added, so whatever was already
// there does not matter.
TEST_F(LifecycleTest, OnlyComponentsWithAnUpdateOfTheirOwnJoinTheUpdateWalk) {
    Entity* e = Entity::Create("e");
    const size_t before = app->UpdateCount();
    auto* still = e->AddComponent<Still>();
    auto* ticking = e->AddComponent<Ticking>();
    auto* inherited = e->AddComponent<TickingToo>();
    Frames(3);
    EXPECT_EQ(still->starts, 1);
    EXPECT_EQ(ticking->ticks, 3);
    EXPECT_EQ(inherited->ticks, 3);
    // Ticking and TickingToo add two; Still adds none.
    EXPECT_EQ(app->UpdateCount(), before + 2);
    e->SetActive(false);
    e->SetActive(true);
    Frames(1);
    EXPECT_EQ(ticking->ticks, 4);
    // Switching off and on must not enter a component twice: the count is unchanged, and the
    // single frame raised ticks from 3 to 4.
    EXPECT_EQ(app->UpdateCount(), before + 2);
}

// The new component gets create and enable right inside AddComponent, but its start and first
// update wait for frame two, where starts run ahead of all updates.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Entity* e = Entity::Create("e");
    auto* spawner = AddRecorder(e, "s");
    bool spawned = false;
    spawner->onHook = [&](CoreTest::Recorder& self, const std::string& hook) {
        // The flag limits this to one spawn; otherwise every update would add another component.
        if (hook == "update" && !spawned) {
            spawned = true;
            self.GetEntity().AddComponent<CoreTest::JournalRecorder>("late");
        }
    };
    Frames(2);
    EXPECT_EQ(journal, (Journal{"s:create", "s:enable", "s:start", "s:update", "late:create", "late:enable",
                                "late:start", "s:update", "late:update"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersKeepRunning) {
    Entity* e = Entity::Create("e");
    // Added ahead of "good", so the exception is thrown before the other component has had its
    // turn.
    auto* bad = AddRecorder(e, "bad");
    AddRecorder(e, "good");
    bad->onHook = [](CoreTest::Recorder&, const std::string& hook) {
        if (hook == "update") throw std::runtime_error("boom");
    };
    Frames(1);
    EXPECT_TRUE(log.Contains("Update on 'e' failed: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good:update"), journal.end());
}

// Marking the parent leaves all three handles usable; the flush then empties them together,
// including those to the child and its component, which were not destroyed directly.
TEST_F(LifecycleTest, HandlesReadEmptyAtTheFlushNotAtTheMark) {
    Entity* e = Entity::Create("e");
    Entity* child = Entity::Create("child", e);
    auto* r = AddRecorder(child, "c");
    Ref<Entity> entityRef(e), childRef(child);
    Ref<Component> componentRef(r);
    Entity::Destroy(e);
    EXPECT_TRUE(e->IsMarkedForDestroy());
    EXPECT_TRUE(entityRef && childRef && componentRef);  // still usable this frame
    Frames(1);
    EXPECT_FALSE(entityRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(entityRef == nullptr);
    // Equality treats a handle to a destroyed object like one that was never set.
    EXPECT_TRUE(entityRef == Ref<Entity>());  // a destroyed object equals empty
    EXPECT_EQ(Entity::Find("e"), nullptr);
}

TEST_F(LifecycleTest, StaleHandleStaysEmptyWhenItsSlotIsReused) {
    Entity* first = Entity::Create("first");
    Ref<Entity> stale(first);
    // Frees the entity at once instead of at the flush, so its slot can be taken by the next
    // Create.
    Entity::DestroyImmediate(first);
    Entity* second = Entity::Create("second");  // likely takes the freed slot
    EXPECT_FALSE(stale);
    // The new handle resolves to the new entity while the old one stays empty, even if both refer
    // to the same slot.
    EXPECT_EQ(Ref<Entity>(second)->Name(), "second");
}

// A marked component disappears from GetComponent immediately but stays attached until the flush,
// when it gets its destroy hook and leaves the list.
TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsTheEntity) {
    Entity* e = Entity::Create("e");
    auto* r = AddRecorder(e, "c");
    Component::Destroy(r);
    EXPECT_EQ(e->GetComponent<CoreTest::JournalRecorder>(), nullptr);  // hidden once marked
    Frames(1);
    EXPECT_TRUE(e->Components().empty());
    EXPECT_EQ(journal.back(), "c:destroy");
    EXPECT_NE(Entity::Find("e"), nullptr);
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachRunningComponents) {
    Entity* e = Entity::Create("e");
    Entity* off = Entity::Create("off");
    AddRecorder(e, "on");
    AddRecorder(off, "off");
    // This recorder was created and enabled earlier, so its absence from the journal below is due
    // to being inactive now.
    off->SetActive(false);
    journal.clear();
    app->NotifyPause(true);
    app->NotifyPause(false);
    app->NotifyQuit();
    // The notifications reach the components directly, with no frame stepped in between.
    EXPECT_EQ(journal, (Journal{"on:pause", "on:resume", "on:quit"}));
    EXPECT_TRUE(app->QuitRequested());
}

}  // namespace
