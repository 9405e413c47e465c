// Root canvas layout from the screen size and the scaler, and the
// conversions between screen pixels, canvas layout and world units.

#include <cmath>

#include "UiTestSupport.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScalerLaysTheRootCanvasOverTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {540, 1170, 1, 0.5f, {1080, 2340}},            // the window's default: exactly half the reference
        {1080, 1920, 1, 1920.0f / 2340, {1316.25f, 2340}},  // wider aspect: more layout width, no bars
        {1080, 2340, 1, 1, {1080, 2340}},
        {1080, 1920, 0, 1, {1080, 1920}},              // match width instead
    };
    for (const Case& c : cases) {
        Screen::Size(c.width, c.height);
        Entity* root = MakeCanvas("UICanvas");
        root->GetComponent<CanvasScaler>()->MatchWidthOrHeight(c.match);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << label;
        const Vec2 size = root->GetRect()->Size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f) << label;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f) << label;
        EXPECT_EQ(root->GetTransform().Position(), (Vec3{0, 0, 0})) << label;
        EXPECT_EQ(root->GetTransform().LocalScale(), (Vec3{0.01f, 0.01f, 1})) << label;

        // The screen's corners are the canvas's corners; the centre is the origin.
        const Vec2 topLeft = canvas->ScreenToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, -c.canvasSize.x / 2, 0.01f) << label;
        EXPECT_NEAR(topLeft.y, c.canvasSize.y / 2, 0.01f) << label;
        const Vec2 bottomRight = canvas->ScreenToCanvas(Screen::Size());
        EXPECT_NEAR(bottomRight.x, c.canvasSize.x / 2, 0.01f) << label;
        EXPECT_NEAR(bottomRight.y, -c.canvasSize.y / 2, 0.01f) << label;
        const Vec3 world = canvas->ScreenToWorld(Screen::Size() / 2);
        EXPECT_NEAR(world.x, 0, 1e-5f) << label;
        EXPECT_NEAR(world.y, 0, 1e-5f) << label;
        Entity::DestroyImmediate(root);
    }
}

TEST_F(CanvasTest, ConversionsRoundTripThroughLayoutAndWorld) {
    Entity* root = MakeCanvas("UICanvas");
    auto* canvas = root->GetComponent<Canvas>();
    const Vec2 pixel{135, 292.5f};  // a quarter in from the top-left
    const Vec2 layout = canvas->ScreenToCanvas(pixel);
    EXPECT_NEAR(layout.x, -270, 1e-3f);
    EXPECT_NEAR(layout.y, 585, 1e-3f);
    const Vec3 world = canvas->ScreenToWorld(pixel);
    EXPECT_NEAR(world.x, -2.7f, 1e-5f);  // 100 layout units to the world unit
    EXPECT_NEAR(world.y, 5.85f, 1e-5f);
    const Vec2 back = canvas->WorldToScreen(world);
    EXPECT_NEAR(back.x, pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, pixel.y, 1e-3f);
    const Vec2 again = canvas->CanvasToScreen(layout);
    EXPECT_NEAR(again.x, pixel.x, 1e-3f);
    EXPECT_NEAR(again.y, pixel.y, 1e-3f);

    // A child converts through its root canvas, whatever its own placement.
    Entity* child = MakeImage(root, "child", {300, 300});
    auto nested = child->AddComponent<Canvas>();
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_NEAR(nested->ScreenToCanvas(pixel).x, -270, 1e-3f);
    const std::optional<Vec2> centre = EventSystem::ScreenPointOf(*child);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 270 + 150, 1e-3f);
    EXPECT_NEAR(centre->y, 585 - 150, 1e-3f);
}

TEST_F(CanvasTest, AResizedScreenIsPickedUpByTheNextFrame) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* bar = MakeImage(root, "bar");
    bar->GetRect()->AnchorMin({0, 1});  // stretched along the top edge
    bar->GetRect()->AnchorMax({1, 1});
    bar->GetRect()->SizeDelta({0, 100});
    Frames(1);
    EXPECT_NEAR(bar->GetRect()->Size().x, 1080, 0.01f);

    Screen::Size(1080, 1920);
    Frames(1);
    EXPECT_NEAR(root->GetRect()->Size().x, 1316.25f, 0.01f);
    EXPECT_NEAR(bar->GetRect()->Size().x, 1316.25f, 0.01f);

    // A nested canvas is laid out by its parent, never over the screen.
    Entity* inner = MakeImage(root, "inner", {0, 0}, {300, 300});
    inner->AddComponent<Canvas>()->RefreshLayout();
    EXPECT_EQ(inner->GetRect()->Size(), (Vec2{300, 300}));
}

}  // namespace
