// Which object a tap hits: canvases by sorting order, draw order inside a
// canvas, nested canvases, group opacity, switched-off objects, masks, and
// rects under rotation and scale.

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, HigherSortingOrderAndOverlayCanvasesAreOnTop) {
    Entity* main = MakeCanvas("MainCanvas", 9);
    Entity* panel = MakeImage(main, "panel");
    Entity* hud = MakeCanvas("HUD", 3);
    Entity* hudButton = MakeImage(hud, "hudButton");
    EXPECT_EQ(HitAt({0, 0}), panel);

    main->GetComponent<Canvas>()->SortingOrder(1);
    EXPECT_EQ(HitAt({0, 0}), hudButton);

    // Same order: the canvas later in the tree is drawn, and hit, last.
    main->GetComponent<Canvas>()->SortingOrder(3);
    EXPECT_EQ(HitAt({0, 0}), hudButton);

    // An overlay canvas is above every camera canvas, whatever the orders.
    Entity* alerts = MakeCanvas("AlertCanvas", -50, Canvas::Mode::ScreenOverlay);
    Entity* toast = MakeImage(alerts, "toast");
    EXPECT_EQ(HitAt({0, 0}), toast);
    EXPECT_EQ(HitAt({300, 300}), nullptr);  // nothing anywhere else
}

TEST_F(RaycastTest, LaterSiblingsAndDeeperChildrenAreOnTop) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* back = MakeImage(root, "back", {0, 0}, {600, 600});
    Entity* front = MakeImage(root, "front", {100, 0}, {200, 200});
    Entity* icon = MakeImage(back, "icon", {-100, 0}, {100, 100});
    EXPECT_EQ(HitAt({100, 0}), front);
    EXPECT_EQ(HitAt({-100, 0}), icon);  // a child over its parent
    EXPECT_EQ(HitAt({0, 250}), back);
    front->SetAsFirstSibling();
    EXPECT_EQ(HitAt({100, 0}), back);
}

TEST_F(RaycastTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    Entity* game = MakeCanvas("GameCanvas", 0);
    Entity* popupRoot = Entity::Create("popupRoot", game, true);
    auto* nested = popupRoot->AddComponent<Canvas>();
    nested->SortingOrder(20);
    Entity* popupButton = MakeImage(popupRoot, "popupButton");
    Entity* hud = MakeCanvas("HUD", 10);
    Entity* cover = MakeImage(hud, "cover", {0, 0}, {1000, 1000});

    // Without the override the nested canvas draws with its parent (order 0).
    EXPECT_EQ(HitAt({0, 0}), cover);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 0);
    nested->OverrideSorting(true);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 20);
    EXPECT_EQ(HitAt({0, 0}), popupButton);

    // Below its own parent's graphics too, once its order drops under theirs.
    Entity* gameCover = MakeImage(game, "gameCover", {0, 0}, {1000, 1000});
    EXPECT_EQ(HitAt({0, 0}), popupButton);
    nested->SortingOrder(-1);
    EXPECT_EQ(HitAt({0, 0}), cover);
    hud->SetActive(false);
    EXPECT_EQ(HitAt({0, 0}), gameCover);
}

TEST_F(RaycastTest, CanvasGroupsDecideWhetherTapsStopOrFallThrough) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* field = MakeImage(root, "field", {0, 0}, {1080, 2340});
    Entity* panel = MakeImage(root, "panel", {0, 0}, {600, 600});
    Entity* ok = MakeImage(panel, "ok", {0, 0}, {200, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitAt({0, 0}), ok);
    EXPECT_EQ(HitAt({250, 250}), panel);

    group->BlocksRaycasts(false);
    EXPECT_EQ(HitAt({0, 0}), field);
    EXPECT_EQ(HitAt({250, 250}), field);

    // Nested groups AND their flags: an inner group cannot switch it back on.
    Entity* inner = Entity::Create("inner", panel, true);
    inner->AddComponent<CanvasGroup>();
    ok->SetParent(inner, false);
    EXPECT_EQ(HitAt({0, 0}), field);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(*ok));

    // A disabled group does not count; alpha never matters for hits.
    group->Enabled(false);
    group->Alpha(0);
    EXPECT_EQ(HitAt({0, 0}), ok);
}

TEST_F(RaycastTest, SwitchedOffTargetsAreIgnored) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* back = MakeImage(root, "back", {0, 0}, {800, 800});
    Entity* front = MakeImage(root, "front");
    auto* image = front->GetComponent<Image>();
    struct Case {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
        Entity* hitWhenOff;
    };
    const Case cases[] = {
        {"inactive object", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }, back},
        {"disabled image", [&] { image->Enabled(false); }, [&] { image->Enabled(true); }, back},
        {"not a raycast target", [&] { image->RaycastTarget(false); }, [&] { image->RaycastTarget(true); }, back},
        {"fully transparent", [&] { image->Alpha(0); }, [&] { image->Alpha(1); }, front},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAt({0, 0}), front) << c.what;
        c.off();
        EXPECT_EQ(HitAt({0, 0}), c.hitWhenOff) << c.what;
        c.on();
    }
    // A disabled canvas hides all of it.
    root->GetComponent<Canvas>()->Enabled(false);
    EXPECT_EQ(HitAt({0, 0}), nullptr);
}

TEST_F(RaycastTest, RectsAreHitThroughRotationAndScale) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* diamond = MakeImage(root, "diamond", {0, 0}, {100, 100});
    diamond->GetTransform().LocalRotation(45);  // corners now 70.7 units out on the axes
    EXPECT_EQ(HitAt({0, 65}), diamond);
    EXPECT_EQ(HitAt({65, 0}), diamond);
    EXPECT_EQ(HitAt({45, 45}), nullptr);  // inside the unrotated square, outside the diamond

    Entity* holder = Entity::Create("holder", root, true);
    holder->GetTransform().LocalScale({2, 2, 1});
    Entity* badge = MakeImage(holder, "badge", {200, 0}, {100, 100});  // centre 400, half size 100
    EXPECT_EQ(HitAt({490, 0}), badge);
    EXPECT_EQ(HitAt({390, 95}), badge);
    EXPECT_EQ(HitAt({510, 0}), nullptr);

    // Squashed to nothing: hit nowhere.
    holder->GetTransform().LocalScale({0, 1, 1});
    EXPECT_EQ(HitAt({400, 0}), nullptr);
}

TEST_F(RaycastTest, MasksClipTheirChildren) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* viewport = Entity::Create("viewport", root, true);
    viewport->GetRect()->SizeDelta({400, 400});
    viewport->AddComponent<RectMask>();
    Entity* row = MakeImage(viewport, "row", {0, 250}, {400, 200});  // half inside
    EXPECT_EQ(HitAt({0, 180}), row);
    EXPECT_EQ(HitAt({0, 320}), nullptr);
    viewport->GetComponent<RectMask>()->Enabled(false);
    EXPECT_EQ(HitAt({0, 320}), row);
}

}  // namespace
