// The object tree: lookups, sibling order, re-parenting, component queries,
// transforms and rectangle layout.

#include <cmath>
#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"

using namespace Engine;
using CoreTest::CoreFixture;
using CoreTest::JournalRecorder;

namespace {

// Builds small entity trees and checks what lookups, sibling moves, re-parenting and component
// queries return, then how positions, rotations and rectangles combine from parent to child. Most
// expected values are worked out by hand from the numbers set just above them. The last test
// queries a leaf after every change to its ancestors, since world values are kept between queries
// and must not go stale.
class TreeTest : public CoreFixture {};

TEST_F(TreeTest, ChildPathsAndNameLookup) {
    Entity* ui = Entity::Create("UICanvas");
    Entity* hud = Entity::Create("HUD", ui);
    Entity* money = Entity::Create("money", hud);
    Entity* hiddenPanel = Entity::Create("panel", ui);
    // Only the panel is switched off, not the "ok" entity below it. The null results from Find
    // further down show that an inactive ancestor hides a whole branch.
    hiddenPanel->SetActive(false);
    Entity* ok = Entity::Create("ok", hiddenPanel);

    struct Case { const char* path; Entity* expected; };
    for (const Case& c : {Case{"HUD/money", money}, Case{"HUD", hud}, Case{"panel/ok", ok},
                          Case{"HUD/nothing", nullptr}, Case{"HUD//money", nullptr}, Case{"", nullptr}}) {
        // FindChild resolves the path from the entity it is called on and, unlike Find, also goes
        // through inactive entities. An empty path or an empty segment, as in "HUD//money",
        // matches nothing.
        EXPECT_EQ(ui->FindChild(c.path), c.expected) << c.path;
    }
    // Find sees only active entities; paths start at a root.
    EXPECT_EQ(Entity::Find("money"), money);
    EXPECT_EQ(Entity::Find("UICanvas/HUD/money"), money);
    EXPECT_EQ(Entity::Find("ok"), nullptr);
    EXPECT_EQ(Entity::Find("UICanvas/panel/ok"), nullptr);
    EXPECT_EQ(money->Path(), "UICanvas/HUD/money");
}

TEST_F(TreeTest, FindCoversKeptObjects) {
    Entity* manager = Entity::Create("GameManager");
    app->Scenes().KeepAcrossLoads(*manager);
    // Keeping an entity moves it into a separate scene, so a search of the active scene alone
    // would miss it.
    EXPECT_EQ(manager->GetScene(), &app->Scenes().KeptScene());
    EXPECT_EQ(Entity::Find("GameManager"), manager);
}

TEST_F(TreeTest, SiblingIndexMovesWithinTheParent) {
    Entity* p = Entity::Create("p");
    Entity* a = Entity::Create("a", p);
    Entity* b = Entity::Create("b", p);
    Entity* c = Entity::Create("c", p);
    // The order goes from a b c to c a b, then to c b a once a is moved last, which puts b at
    // index 1. Asking for index 99 ends at 2, the last valid place among three siblings.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1);
    b->SiblingIndex(99);  // clamped
    EXPECT_EQ(b->SiblingIndex(), 2);
}

TEST_F(TreeTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Entity* parent = Entity::Create("parent");
    parent->GetTransform().LocalPosition({100, 50, 0});
    parent->GetTransform().LocalRotation(90);
    Entity* e = Entity::Create("e");
    e->GetTransform().LocalPosition({10, 0, 0});

    // With true the world placement stays and the local values are recomputed. To remain at (10,
    // 0) under a parent at (100, 50) turned by 90 degrees, the local position becomes (-50, 90)
    // and the local rotation -90.
    e->SetParent(parent, true);
    Vec3 world = e->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-3);
    EXPECT_NEAR(world.y, 0, 1e-3);
    EXPECT_NEAR(e->GetTransform().Rotation(), 0, 1e-4);

    Entity* f = Entity::Create("f");
    f->GetTransform().LocalPosition({10, 0, 0});
    // With false the local values stay and the world placement changes: (10, 0) turned by 90
    // degrees is (0, 10), and adding the parent's (100, 50) gives (100, 60).
    f->SetParent(parent, false);
    world = f->GetTransform().Position();
    EXPECT_NEAR(world.x, 100, 1e-3);  // rotated by the parent's 90 degrees
    EXPECT_NEAR(world.y, 60, 1e-3);
    EXPECT_FLOAT_EQ(f->GetTransform().Rotation(), 90);

    f->SetParent(f, true);  // refused
    EXPECT_EQ(f->Parent(), parent);
    EXPECT_TRUE(log.Contains("cannot become a child of itself"));
}

TEST_F(TreeTest, ComponentQueriesIncludingInactiveDescendants) {
    Entity* root = Entity::Create("root");
    Entity* a = Entity::Create("a", root);
    Entity* off = Entity::Create("off", root);
    off->SetActive(false);
    Entity* deep = Entity::Create("deep", off);
    auto* r1 = root->AddComponent<JournalRecorder>("1");
    auto* r2 = a->AddComponent<JournalRecorder>("2");
    auto* r3 = deep->AddComponent<JournalRecorder>("3");
    // Added last on purpose: the query results follow the tree, parent before children, and not
    // the order in which components were created. That is why r4 comes before r3 below.
    auto* r4 = a->AddComponent<JournalRecorder>("4");

    EXPECT_EQ(a->GetComponent<JournalRecorder>(), r2);
    EXPECT_EQ(a->GetComponents<JournalRecorder>(), (std::vector<JournalRecorder*>{r2, r4}));
    EXPECT_EQ(root->GetComponentsInChildren<JournalRecorder>(), (std::vector<JournalRecorder*>{r1, r2, r4}));
    EXPECT_EQ(root->GetComponentsInChildren<JournalRecorder>(true), (std::vector<JournalRecorder*>{r1, r2, r4, r3}));
    // The starting entity counts as part of the search, so an inactive one yields null unless
    // inactive entities are asked for.
    EXPECT_EQ(off->GetComponentInChildren<JournalRecorder>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<JournalRecorder>(true), r3);
    // The upward search also begins at the entity itself, and it finds r3 even though the parent
    // is inactive.
    EXPECT_EQ(deep->GetComponentInParent<JournalRecorder>(), r3);
    // Asking for the base type finds components of derived types as well.
    EXPECT_EQ(a->GetComponentInParent<CoreTest::Recorder>(), r2);
}

TEST_F(TreeTest, WorldPositionAndRotationComposeThroughTheChain) {
    Entity* pivot = Entity::Create("pivot");
    pivot->GetTransform().LocalPosition({540, 2000, 0});
    pivot->GetTransform().LocalRotation(30);
    pivot->GetTransform().LocalScale({2, 2, 1});
    Entity* claw = Entity::Create("claw", pivot);
    claw->GetTransform().LocalPosition({0, -100, 0});
    claw->GetTransform().LocalRotation(60);

    EXPECT_FLOAT_EQ(claw->GetTransform().Rotation(), 90);
    Vec3 p = claw->GetTransform().Position();
    // The parent's scale applies first, turning (0, -100) into (0, -200). Its 30 degree rotation
    // then gives about (100, -173.2), and its position is added last, for about (640, 1826.8).
    EXPECT_NEAR(p.x, 540 + 200 * std::sin(30 * kDegToRad), 1e-3);
    EXPECT_NEAR(p.y, 2000 - 200 * std::cos(30 * kDegToRad), 1e-3);

    // Setting a world position has to undo the parent's move, rotation and scale to find the local
    // value; reading it back proves the round trip.
    claw->GetTransform().Position({540, 1500, 0});
    Vec3 back = claw->GetTransform().Position();
    EXPECT_NEAR(back.x, 540, 1e-3);
    EXPECT_NEAR(back.y, 1500, 1e-3);
    // World rotation is the sum along the chain, so 0 under a parent at 30 needs a local -30.
    claw->GetTransform().Rotation(0);
    EXPECT_FLOAT_EQ(claw->GetTransform().LocalRotation(), -30);
    EXPECT_EQ(claw->GetTransform().LossyScale(), (Vec3{2, 2, 1}));
}

TEST_F(TreeTest, RectTransformsResolveAgainstTheParentRect) {
    Entity* canvas = Entity::Create("canvas", nullptr, true);
    RectTransform& cr = *canvas->GetRect();
    cr.SizeDelta({1080, 2340});

    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Measured from the entity's own pivot, so its origin is minus the pivot times the size: a
        // centred 200 by 100 rectangle starts at (-100, -50).
        Rect expectedRect;
        // Measured from the parent's pivot, here the canvas centre. The canvas therefore reaches
        // from -540 to 540 in x and from -1170 to 1170 in y.
        Vec2 expectedLocal;
    };
    const Case cases[] = {
        // centred point anchor: size is the size delta, position the anchored position
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {-100, -50, 200, 100}, {10, 20}},
        // stretched over the whole parent with a 40-unit margin on each side
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {-500, -1130, 1000, 2260}, {0, 0}},
        // top-left corner anchor with a top-left pivot
        {"corner", {0, 1}, {0, 1}, {0, 1}, {30, -30}, {100, 60}, {0, -60, 100, 60}, {-540 + 30, 1170 - 30}},
        // a bottom bar: stretched in x, fixed height
        {"bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 200}, {-540, 0, 1080, 200}, {0, -1170 + 50}},
    };
    for (const Case& c : cases) {
        Entity* e = Entity::Create(c.name, canvas, true);
        RectTransform& r = *e->GetRect();
        r.AnchorMin(c.anchorMin);
        r.AnchorMax(c.anchorMax);
        r.Pivot(c.pivot);
        r.AnchoredPosition(c.anchored);
        r.SizeDelta(c.sizeDelta);
        // On each axis the size is the parent's size times the anchor span, plus the size delta.
        // The bar gets 1080 * 1 + 0 = 1080 in width and 2340 * 0 + 200 = 200 in height.
        EXPECT_EQ(r.GetRect(), c.expectedRect) << c.name;
        EXPECT_EQ(r.LocalPosition().xy(), c.expectedLocal) << c.name;
    }
    // Setting the local position moves the anchored position; resizing keeps anchors.
    RectTransform& bar = *canvas->FindChild("bar")->GetRect();
    bar.LocalPosition({0, 0, 0});
    // The bar's anchors lie on the bottom edge at y = -1170, so a local y of 0 is 1170 above them.
    EXPECT_EQ(bar.AnchoredPosition(), (Vec2{0, 1170}));
    // The first argument selects the axis: 0 is x, 1 is y.
    bar.SetSizeWithCurrentAnchors(1, 300);
    EXPECT_FLOAT_EQ(bar.Size().y, 300);
    cr.SizeDelta({1000, 2000});  // the parent shrinks: the stretched child follows
    // The span covers the whole parent width, so the new size is 1000 - 80 = 920.
    EXPECT_FLOAT_EQ(canvas->FindChild("stretch")->GetRect()->Size().x, 920);
}

// World matrices and rectangles are kept between queries: every kind of
// change must show in the next query of a descendant, already asked once.
TEST_F(TreeTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    Entity* canvas = Entity::Create("canvas", nullptr, true);
    canvas->GetRect()->SizeDelta({1000, 2000});
    Entity* panel = Entity::Create("panel", canvas, true);
    RectTransform& pr = *panel->GetRect();
    pr.AnchorMin({0, 0});
    pr.AnchorMax({1, 1});
    pr.SizeDelta({0, 0});
    Entity* leaf = Entity::Create("leaf", panel, true);
    RectTransform& lr = *leaf->GetRect();
    // Anchored to the panel's top right corner with no offset, the leaf's position is that corner
    // in world space. Any change of the panel's size, pivot or placement can be read from it.
    lr.AnchorMin({1, 1});
    lr.AnchorMax({1, 1});
    lr.SizeDelta({100, 100});
    Entity* other = Entity::Create("other", nullptr, false);
    other->GetTransform().LocalPosition({7, 0, 0});

    auto corner = [&] { return leaf->GetTransform().Position(); };
    // This first query also fills the kept values, so the first step already has something to make
    // out of date.
    EXPECT_EQ(corner(), (Vec3{500, 1000, 0}));
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 expected;
    };
    // The steps build on each other, so their order matters. The panel grows from its left edge
    // because its pivot was moved there: from x = -390, a width of 600 ends at 210. Reaching 600
    // over a 400 unit anchor span stores a size delta of 200. Under the last parent, which has no
    // rectangle, only that delta is left as width, hence 7 + 10 + 200.
    const Step steps[] = {
        {"the canvas resizes", [&] { canvas->GetRect()->SizeDelta({800, 2000}); }, {400, 1000, 0}},
        {"the panel's anchors move", [&] { pr.AnchorMax({0.5f, 1}); }, {0, 1000, 0}},
        {"the panel's pivot moves", [&] { pr.Pivot({0, 0.5f}); }, {0, 1000, 0}},
        {"the panel is moved", [&] { pr.AnchoredPosition({10, 0}); }, {10, 1000, 0}},
        {"the panel grows", [&] { pr.SetSizeWithCurrentAnchors(0, 600); }, {210, 1000, 0}},
        {"the canvas turns", [&] { canvas->GetTransform().LocalRotation(180); }, {-210, -1000, 0}},
        {"the canvas scales", [&] { canvas->GetTransform().LocalScale({0.5f, 0.5f, 1}); }, {-105, -500, 0}},
        {"the canvas moves", [&] { canvas->GetTransform().LocalPosition({5, 5, 0}); }, {-100, -495, 0}},
        {"the panel goes under another parent", [&] { panel->SetParent(other, false); }, {7 + 10 + 200, 0, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        const Vec3 at = corner();
        EXPECT_NEAR(at.x, step.expected.x, 1e-3f) << step.what;
        EXPECT_NEAR(at.y, step.expected.y, 1e-3f) << step.what;
    }
}

}  // namespace
