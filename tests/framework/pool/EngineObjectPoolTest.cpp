// Entity pools and their registry, over a real application and object tree.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/pool/EngineObjectPool.h"
#include "framework/pool/EngineObjectPoolManager.h"
#include "support/LogCapture.h"

using namespace Vantor;
using Engine::Entity;
using Engine::Ref;
using Engine::Vec3;

namespace {

// Checks entity pools, alone and through their registry, against a live application. A pool clones
// its template when it has nothing cached, deactivates what is released to it and hands that out
// again, last released first. Destroyed entities are observed through Ref, which reads as empty
// once the application has stepped. The registry is shared by all tests, so the fixture empties it
// at the end of each one.
class EngineObjectPoolTest : public ::testing::Test {
protected:
    // Gives the template a position and a child, so that a test can tell a full clone from a bare
    // entity.
    EngineObjectPoolTest() {
        ore->GetTransform().LocalPosition({5, 6, 0});
        Entity::Create("glow", ore.get());
    }
    ~EngineObjectPoolTest() override {
        // Runs before the members are torn down, while the application still exists. A name left
        // registered would make the next CreatePool under that name raise.
        EngineObjectPoolManager::Instance().DestroyAllPool();
        VantorFrameworkLog::SetLogHelper(nullptr);
    }

    TestSupport::LogCapture log;
    // Members are built in this order and destroyed in reverse, so the application exists before
    // the entities and outlives the template.
    std::unique_ptr<Engine::Application> app = std::make_unique<Engine::Application>();
    std::unique_ptr<Entity> ore = Entity::CreateDetached("Ore");
    Entity* field = Entity::Create("field");
};

TEST_F(EngineObjectPoolTest, KeepsUpToMaxCacheSizeAndHandsOutTheLastReleasedFirst) {
    EngineObjectPool pool(*ore, field, false, 2);
    Entity* a = pool.Acquire();
    Entity* b = pool.Acquire();
    Entity* c = pool.Acquire();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->Parent(), field);
    EXPECT_EQ(a->GetTransform().LocalPosition(), (Vec3{5, 6, 0}));
    EXPECT_NE(a->FindChild("glow"), nullptr);

    Entity* elsewhere = Entity::Create("elsewhere");
    // Moves b away from where the pool put it, so that the later Acquire can show that a kept
    // clone is not placed anew.
    b->SetParent(elsewhere, false);
    b->GetTransform().LocalPosition({70, 80, 0});
    // c is destroyed by its release, so its fate has to be read through a Ref and not through the
    // raw pointer.
    Ref<Entity> refA(a), refB(b), refC(c);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    app->Step();
    EXPECT_FALSE(refA->ActiveSelf());
    EXPECT_FALSE(refB->ActiveSelf());
    EXPECT_TRUE(refC.Empty()) << "the third release finds the cache full and destroys the clone";
    EXPECT_EQ(pool.CachedCount(), 2);

    // A kept clone comes back as it was released; the arguments only place new clones.
    Entity* first = pool.Acquire(field, true);
    EXPECT_EQ(first, b);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), elsewhere);
    EXPECT_EQ(first->GetTransform().LocalPosition(), (Vec3{70, 80, 0}));
    EXPECT_EQ(pool.Acquire(), a);
    // b and a have been handed out again and the cache is empty. This call has to clone, so its
    // parent argument takes effect.
    Entity* fresh = pool.Acquire(elsewhere, false);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->Parent(), elsewhere);
}

TEST_F(EngineObjectPoolTest, NewClonesFollowThePoolDefaultsForWorldPlacement) {
    Entity* liveTemplate = Entity::Create("Bag");
    liveTemplate->GetTransform().LocalPosition({300, 400, 0});
    field->GetTransform().LocalPosition({100, 100, 0});

    // With true the clone keeps the template's world position, and its local position is worked
    // out from the parent: 300 - 100 = 200 and 400 - 100 = 300.
    EngineObjectPool keepWorld(*liveTemplate, field, true, 4);
    Entity* kept = keepWorld.Acquire();
    EXPECT_EQ(kept->GetTransform().Position(), (Vec3{300, 400, 0}));
    EXPECT_EQ(kept->GetTransform().LocalPosition(), (Vec3{200, 300, 0}));

    // Without a parent argument, clones become root entities. They also take the template's name
    // unchanged.
    EngineObjectPool plain(*liveTemplate, 4);
    Entity* root = plain.Acquire();
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->Name(), "Bag");
}

TEST_F(EngineObjectPoolTest, SkipsClonesDestroyedElsewhereAndIgnoresASecondRelease) {
    EngineObjectPool pool(*ore, field, false, 3);
    Entity* x = pool.Acquire();
    Entity* y = pool.Acquire();
    pool.Release(x);
    // If this counted, x would be cached twice and could be handed out to two users at once.
    pool.Release(x);
    pool.Release(y);
    EXPECT_EQ(pool.CachedCount(), 2);
    Entity::Destroy(y);  // e.g. its parent went away with the scene
    // After this step the cached y no longer counts, so one Acquire returns x and the next has to
    // clone.
    app->Step();
    EXPECT_EQ(pool.CachedCount(), 1);
    EXPECT_EQ(pool.Acquire(), x);
    Entity* next = pool.Acquire();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, x);

    // Without its template the pool can only hand out what it keeps.
    VantorFrameworkLog::SetLogHelper(std::make_shared<DefaultLogHelper>());
    // x and next are both handed out, so nothing is cached and Acquire would need the template. It
    // returns null and logs the reason.
    ore.reset();
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_TRUE(log.Contains("template entity no longer exists"));
}

TEST_F(EngineObjectPoolTest, ManagerRegistersByNameAndRefusesADuplicate) {
    auto& manager = EngineObjectPoolManager::Instance();
    auto ores = manager.CreatePool("ores", *ore, 4);
    EXPECT_EQ(manager.GetPool("ores"), ores);
    EXPECT_EQ(manager["ores"], ores);
    EXPECT_EQ(manager.GetPool("never registered"), nullptr);

    try {
        manager.CreatePool("ores", *ore, field, true, 8);
        FAIL() << "a second pool under a used name must raise";
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "EngineObjectPool 'ores' already exists");
    }
    // The refused call leaves the first pool registered under the name.
    EXPECT_EQ(manager.GetPool("ores"), ores);

    // A pool that was never registered is left alone, kept clones and all.
    EngineObjectPool stray(*ore, 4);
    Entity* strayClone = stray.Acquire();
    stray.Release(strayClone);
    // The registry looks for this very pool, not for one with the same template, so ores stays
    // registered too.
    manager.DestroyPool(&stray);
    EXPECT_EQ(stray.CachedCount(), 1);
    EXPECT_EQ(manager.GetPool("ores"), ores);

    Entity* kept = ores->Acquire();
    ores->Release(kept);
    Ref<Entity> keptRef(kept);
    manager.DestroyPool(ores.get());
    app->Step();
    EXPECT_EQ(manager.GetPool("ores"), nullptr);
    EXPECT_TRUE(keptRef.Empty());
}

TEST_F(EngineObjectPoolTest, DestroyAllPoolDestroysKeptClonesButNotHandedOutOnes) {
    auto& manager = EngineObjectPoolManager::Instance();
    auto ores = manager.CreatePool("ores", *ore, field, false, 4);
    auto bags = manager.CreatePool("bags", *ore, 4);
    // Acquired and not released, so it belongs to its user and the pool no longer tracks it for
    // destruction.
    Ref<Entity> handedOut(ores->Acquire());
    Entity* keptOre = ores->Acquire();
    Entity* keptBag = bags->Acquire();
    Ref<Entity> keptOreRef(keptOre), keptBagRef(keptBag);
    ores->Release(keptOre);
    bags->Release(keptBag);

    manager.DestroyAllPool();
    // The destroyed clones read as empty only after the application has stepped.
    app->Step();
    EXPECT_TRUE(keptOreRef.Empty());
    EXPECT_TRUE(keptBagRef.Empty());
    ASSERT_FALSE(handedOut.Empty());
    EXPECT_TRUE(handedOut->ActiveSelf());
    EXPECT_EQ(manager.GetPool("ores"), nullptr);
    EXPECT_EQ(manager.GetPool("bags"), nullptr);
    // The names are free again for the next scene.
    EXPECT_NO_THROW(manager.CreatePool("ores", *ore, 4));
}

}  // namespace
