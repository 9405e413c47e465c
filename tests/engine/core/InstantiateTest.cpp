// Templates and clones: deep copies, placement, and when a clone wakes up.

#include "CoreTestSupport.h"
#include "engine/core/EntitySerializer.h"

using namespace Engine;
using CoreTest::CoreFixture;
using CoreTest::Journal;
using CoreTest::JournalRecorder;

namespace {

class InstantiateTest : public CoreFixture {};

TEST_F(InstantiateTest, CloneIsADeepCopyThatWakesOnlyWhenComplete) {
    auto tmpl = Entity::CreateDetached("Ore");
    tmpl->GetTransform().LocalPosition({5, 6, 0});
    tmpl->AddComponent<JournalRecorder>("ore");
    Entity* glow = Entity::Create("glow", tmpl.get());
    glow->AddComponent<JournalRecorder>("glow");
    glow->SetActive(false);
    Entity::Create("shadow", tmpl.get())->AddComponent<JournalRecorder>("shadow");
    EXPECT_TRUE(journal.empty());  // templates get no lifecycle calls

    Entity* pool = Entity::Create("pool");
    pool->GetTransform().LocalPosition({100, 0, 0});
    Entity* copy = Entity::Instantiate(*tmpl, pool);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), pool);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vec3{5, 6, 0}));  // local values kept
    ASSERT_NE(copy->FindChild("glow"), nullptr);
    EXPECT_FALSE(copy->FindChild("glow")->ActiveSelf());
    // Created parent first, once the whole copy exists; the inactive child waits.
    EXPECT_EQ(journal, (Journal{"ore:create", "ore:enable", "shadow:create", "shadow:enable"}));
    // Fields travel with the copy; the template is untouched.
    EXPECT_EQ(copy->FindChild("shadow")->GetComponent<JournalRecorder>()->tag, "shadow");
    EXPECT_EQ(tmpl->ChildCount(), 2u);
    EXPECT_NE(copy->GetComponent<JournalRecorder>(), tmpl->GetComponent<JournalRecorder>());
}

TEST_F(InstantiateTest, KeepingTheWorldPositionOrPlacingExplicitly) {
    Entity* source = Entity::Create("source");
    source->GetTransform().LocalPosition({300, 400, 0});
    Entity* parent = Entity::Create("parent");
    parent->GetTransform().LocalPosition({100, 100, 0});

    Entity* kept = Entity::Instantiate(*source, parent, true);
    EXPECT_EQ(kept->GetTransform().Position(), (Vec3{300, 400, 0}));
    EXPECT_EQ(kept->GetTransform().LocalPosition(), (Vec3{200, 300, 0}));

    Entity* placed = Entity::Instantiate(*source, Vec3{0, 0, 0}, 0.0f, parent);
    EXPECT_EQ(placed->GetTransform().Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(placed->GetTransform().LocalPosition(), (Vec3{-100, -100, 0}));
}

TEST_F(InstantiateTest, JsonNodesBuildTemplatesAndSkipBrokenParts) {
    auto node = nlohmann::json::parse(R"({
        "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "transform": {"position": [1, 2, 3], "rotation": 15, "scale": [2, 2, 1]},
        "components": [{"type": "JournalRecorder", "tag": "panel"}, {"type": "NoSuchThing"}, {"tag": "untyped"},
                       {"type": "JournalRecorder", "tag": 42}],
        "children": [{"name": "closeBtn", "active": false}, "not a node"]
    })");
    auto tmpl = EntitySerializer::FromJson(node, "Prefabs/Panel");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_NE(tmpl->GetRect(), nullptr);
    EXPECT_EQ(tmpl->GetTransform().LocalPosition().z, 3);  // rect nodes take z only
    EXPECT_EQ(tmpl->GetTransform().LocalRotation(), 15);
    auto recorders = tmpl->GetComponents<JournalRecorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->tag, "panel");
    EXPECT_EQ(recorders[1]->tag, "r");  // wrong type: default kept
    ASSERT_EQ(tmpl->ChildCount(), 1u);
    EXPECT_FALSE(tmpl->Child(0)->ActiveSelf());
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.Contains("component without a type"));
    EXPECT_TRUE(log.Contains("field 'tag' ignored"));
    EXPECT_TRUE(log.Contains("a node must be a JSON object"));

    EXPECT_EQ(EntitySerializer::FromJson(nlohmann::json::array(), "bad"), nullptr);

    // Round trip: what ToJson writes builds the same tree.
    auto again = EntitySerializer::FromJson(EntitySerializer::ToJson(*tmpl), "again");
    EXPECT_EQ(EntitySerializer::ToJson(*again), EntitySerializer::ToJson(*tmpl));
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutOfCopiesWithALogLine) {
    class Unregistered : public Component {};
    Entity* e = Entity::Create("e");
    e->AddComponent<Unregistered>();
    Entity* copy = Entity::Instantiate(*e);
    EXPECT_TRUE(copy->Components().empty());
    EXPECT_TRUE(log.Contains("is not registered, left out"));
}

// Copies read each field straight across; a type whose description visits
// other fields when reading than when writing (a renamed field still read
// under its old name) is copied through its JSON instead, with the same result.
class Dial : public Component {
public:
    float angle = 0;
    std::string label;
    void SerializeFields(Fields& f) override {
        f("angle", angle);
        if (f.Reading()) {
            float degrees = angle;  // the old name, read when present
            f("degrees", degrees);
            angle = degrees;
        }
        f("label", label);
    }
};

TEST_F(InstantiateTest, CopiesCarryEveryFieldAlsoWhenReadingVisitsOtherFields) {
    ComponentRegistry::Register<Dial>("Dial");
    Entity* e = Entity::Create("dial");
    e->AddComponent<Dial>();
    e->GetComponent<Dial>()->angle = 42.5f;
    e->GetComponent<Dial>()->label = "north";
    e->AddComponent<JournalRecorder>("kept");
    Entity* copy = Entity::Instantiate(*e);
    ASSERT_NE(copy->GetComponent<Dial>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Dial>()->angle, 42.5f);
    EXPECT_EQ(copy->GetComponent<Dial>()->label, "north");
    EXPECT_EQ(copy->GetComponent<JournalRecorder>()->tag, "kept");
    EXPECT_EQ(EntitySerializer::ToJson(*copy), EntitySerializer::ToJson(*e));
}

}  // namespace
