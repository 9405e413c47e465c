// Trigger contacts between the claw's rounded box and circle colliders.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

// Checks when trigger events are reported, and in what order, as colliders come within reach of
// one another, drift apart, turn or get deactivated. ContactLog components on the claw and the
// ores turn each event into a line of text, written through this global into the running fixture's
// vector. The fixture points it there before creating any entity, because the handlers use it
// unchecked. Tests then move or resize things, call Step so that contacts are worked out, and
// compare the lines.
std::vector<std::string>* g_contacts = nullptr;

struct ContactLog : Component, ITriggerHandler {
    void OnTriggerEnter(Collider& own, Collider& other) override {
        g_contacts->push_back("enter " + own.GetEntity().Name() + "-" + other.GetEntity().Name());
    }
    void OnTriggerExit(Collider& own, Collider& other) override {
        g_contacts->push_back("exit " + own.GetEntity().Name() + "-" + other.GetEntity().Name());
    }
};

class TriggerContactTest : public ::testing::Test {
protected:
    TriggerContactTest() {
        g_contacts = &contacts;
        PhysicsWorld::Install(app);
        claw = Entity::Create("claw");
        // Kept as a member because tests resize the box between steps.
        box = claw->AddComponent<BoxCollider>();
        box->Size({0.4f, 0.2f});
        box->EdgeRadius(0.3f);
        claw->AddComponent<ContactLog>();
    }
    ~TriggerContactTest() override { g_contacts = nullptr; }
    Entity* Ore(const std::string& name, Vec2 worldPos, float radius) {
        Entity* e = Entity::Create(name);
        e->GetTransform().Position(Vec3(worldPos));
        e->AddComponent<CircleCollider>()->Radius(radius);
        e->AddComponent<ContactLog>();
        return e;
    }

    Application app;
    std::vector<std::string> contacts;
    Entity* claw;
    BoxCollider* box;
};

TEST_F(TriggerContactTest, EdgeRadiusSetsTheReachAndEnterIsReportedOncePerOverlap) {
    // Box half-width 0.2 + edge 0.3 + ore radius 0.5 = 1.0 world unit.
    Ore("gold", {0.99f, 0}, 0.5f);
    Ore("stone", {-1.01f, 0}, 0.5f);  // just out of reach on the other side
    app.Step();
    app.Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"enter claw-gold", "enter gold-claw"}));
    // The reach grows to 0.2 + 0.5 + 0.5 = 1.2, past the stone's 1.01. Gold was already touching,
    // so it adds no new line.
    box->EdgeRadius(0.5f);  // the gold claw reaches further
    app.Step();
    EXPECT_EQ(contacts.back(), "enter stone-claw");
    claw->GetTransform().Position({-5, 0, 0});
    // Dropping the enter lines first lets the next comparison cover the exits alone.
    contacts.clear();
    app.Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"exit claw-gold", "exit gold-claw", "exit claw-stone", "exit stone-claw"}));
}

TEST_F(TriggerContactTest, RotationTurnsTheBoxAndInactiveCollidersAreIgnored) {
    box->EdgeRadius(0);
    box->Size({2.0f, 0.2f});
    Entity* up = Ore("up", {0, 0.95f}, 0.1f);  // above the flat box: out of reach
    app.Step();
    EXPECT_TRUE(contacts.empty());
    // Upright, the box reaches 1.0 + 0.1 = 1.1 up, beyond the ore's 0.95; lying flat it was 0.1 +
    // 0.1 = 0.2.
    claw->GetTransform().Rotation(90);  // now the long side points up
    up->SetActive(false);
    app.Step();
    EXPECT_TRUE(contacts.empty());
    up->SetActive(true);
    app.Step();
    EXPECT_EQ(contacts.front(), "enter claw-up");
}

TEST_F(TriggerContactTest, CollidersComeFromTemplates) {
    PhysicsWorld::RegisterComponents();
    auto tmpl = EntitySerializer::FromJson(
        nlohmann::json::parse(R"({"name": "Diamond", "components": [{"type": "CircleCollider", "radius": 0.25}]})"), "t");
    Entity* ore = Entity::Instantiate(*tmpl);
    ASSERT_NE(ore->GetComponent<CircleCollider>(), nullptr);
    EXPECT_EQ(ore->GetComponent<CircleCollider>()->Radius(), 0.25f);
    // Neither entity was given a position, so the centres coincide. Overlaps is asked directly,
    // without a Step.
    EXPECT_TRUE(PhysicsWorld::Overlaps(*box, *ore->GetComponent<CircleCollider>()));
}

}  // namespace
