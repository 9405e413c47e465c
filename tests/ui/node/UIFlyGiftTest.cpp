// Node-objects made by UIManager::Create<T>: the flying gift loops through its
// six way-points, and closing leaves the manager's map, drops the mask at
// once and reports the result once the hide effect is over.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "manager/UiTestSupport.h"
#include "ui/node/UIFlyGift.h"

namespace {

using Engine::Entity;
using Engine::Vec3;
using Vantor::PanelMaskMode;

class TestFlyGift : public Vantor::UIFlyGift {
public:
    static inline const Vantor::UIPrefabAttribute Prefab{"Test/FlyGift"};
    static inline int enables = 0;
    static inline int taps = 0;
    void OnEnable() override { ++enables; }

protected:
    void OnBtn_Gift() override { ++taps; }
};

// The same gift with a 0.3 s fade on its root.
class FadingFlyGift : public TestFlyGift {
public:
    static inline const Vantor::UIPrefabAttribute Prefab{"Test/FadingFlyGift"};
};

// A hexagon of radius 200 round the middle; the way-points' parent sits at
// z = 5 so the gift must flatten them.
std::string FlyGiftJson(const std::string& extraComponents = "") {
    std::string points;
    const float xs[] = {200, 100, -100, -200, -100, 100};
    const float ys[] = {0, 173, 173, 0, -173, -173};
    for (int i = 0; i < 6; ++i) {
        if (i) points += ", ";
        points += R"({"name": "point)" + std::to_string(i + 1) + R"(", "rect": {"position": [)" +
                  std::to_string(xs[i]) + ", " + std::to_string(ys[i]) + "]}}";
    }
    return R"({"name": "FlyGift", "rect": {"size": [600, 600]}, "components": [)" + extraComponents + R"(],
      "children": [
        {"name": "points", "rect": {"size": [0, 0]}, "transform": {"position": [0, 0, 5]}, "children": [)" +
           points + R"(]},
        {"name": "btnGift", "rect": {"size": [80, 80]},
         "components": [{"type": "Image", "color": "#e8443a"}, {"type": "Button"}]}]})";
}

class UIFlyGiftTest : public UiTest::UiFixture {
protected:
    UIFlyGiftTest() {
        TestFlyGift::enables = 0;
        TestFlyGift::taps = 0;
        TestSupport::WriteFile(folder / "Resources/Test/FlyGift.json", FlyGiftJson());
        TestSupport::WriteFile(folder / "Resources/Test/FadingFlyGift.json",
                               FlyGiftJson(R"({"type": "UIShowHideWithFade", "durationOut": 0.3})"));
        ui().GetAllPanel().clear();
    }
    // The manager outlives the test's scene.
    ~UIFlyGiftTest() override { ui().GetAllPanel().clear(); }
    static Vec3 GiftPosition(const Vantor::UIFlyGift& gift) { return gift.btnGift()->transform()->Position(); }
};

TEST_F(UIFlyGiftTest, LoopsThroughTheSixPointsAndIsBackAtTheStartAfterEachDuration) {
    auto gift = ui().Create<TestFlyGift>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(ui().GetAllPanel().count("Test/FlyGift"), 1u);
    EXPECT_EQ(TestFlyGift::enables, 1);
    ASSERT_EQ(gift->points().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Vec3 world = gift->gameObject()->FindChild("points/point" + std::to_string(i + 1))->GetTransform().Position();
        EXPECT_NEAR(gift->points()[i].x, world.x, 1e-3);
        EXPECT_NEAR(gift->points()[i].y, world.y, 1e-3);
        EXPECT_EQ(gift->points()[i].z, 0.0f);
    }
    const Vec3 start = gift->points().front();
    const float across = Vec3::Distance(start, gift->points()[3]);  // in world units
    EXPECT_LT(Vec3::Distance(GiftPosition(*gift), start), 1e-5f * across) << "placed on the first point";

    // 60 frames a second: one loop is 180 frames. The curve passes every
    // point (within about a frame's travel) and comes back round.
    const int framesPerLoop = static_cast<int>(gift->Duration() * 60 + 0.5f);
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        float nearest[6] = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1e9f};
        float farthest = 0;
        for (int f = 0; f < framesPerLoop; ++f) {
            Frame();
            const Vec3 at = GiftPosition(*gift);
            EXPECT_EQ(at.z, 0.0f);
            farthest = std::max(farthest, Vec3::Distance(at, start));
            for (int i = 0; i < 6; ++i) nearest[i] = std::min(nearest[i], Vec3::Distance(at, gift->points()[i]));
        }
        for (int i = 1; i < 6; ++i) EXPECT_LT(nearest[i], 0.02f * across) << "point " << i + 1;
        EXPECT_GT(farthest, 0.95f * across) << "it crossed to the far side of the loop";
        EXPECT_LT(Vec3::Distance(GiftPosition(*gift), start), 0.002f * across) << "back at the start after Duration";
        EXPECT_TRUE(gift->tween().IsActive()) << "it loops without end";
    }

    TapOn(*gift->btnGift()->gameObject());
    EXPECT_EQ(TestFlyGift::taps, 1);
}

// Every way to close: the object leaves the manager's map at once, its mask
// goes in the same frame, the object (and the loop) when the hide effect is
// over, and the callback runs once with the result. The class can then open again.
TEST_F(UIFlyGiftTest, CloseLeavesTheMapDropsTheMaskAtOnceAndReportsTheResult) {
    using Opener = std::function<std::shared_ptr<TestFlyGift>(PanelMaskMode, Vantor::PanelClosedCallback)>;
    const Opener plain = [](PanelMaskMode m, Vantor::PanelClosedCallback cb) {
        return std::static_pointer_cast<TestFlyGift>(ui().Create<TestFlyGift>({}, m, nullptr, std::move(cb)));
    };
    const Opener fading = [](PanelMaskMode m, Vantor::PanelClosedCallback cb) {
        return std::static_pointer_cast<TestFlyGift>(ui().Create<FadingFlyGift>({}, m, nullptr, std::move(cb)));
    };
    struct Case {
        const char* name;
        const Opener* open;
        const char* url;
        PanelMaskMode mode;
        bool tapMask;       // else Close()
        int framesToGo;     // frames after the close until the object is gone
    };
    const Case cases[] = {
        {"Close, no effects", &plain, "Test/FlyGift", PanelMaskMode::Block, false, 1},
        {"tap on a click-disappear mask", &plain, "Test/FlyGift", PanelMaskMode::ClickDisappear, true, 1},
        {"Close with a 0.3 s fade", &fading, "Test/FadingFlyGift", PanelMaskMode::Block, false, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::any reported;
        auto gift = (*c.open)(c.mode, [&](const std::any& result) {
            reported = result;
            ++calls;
        });
        ASSERT_NE(gift, nullptr);
        Engine::Ref<Entity> root(gift->gameObject());
        Engine::Ref<Entity> mask(gift->mask());
        ASSERT_FALSE(mask.Empty());
        Frames(40);  // past the show effect
        gift->Result(std::string("Yes"));
        const Engine::Tween loop = gift->tween();

        if (c.tapMask) {
            TapAt({5, 5});
        } else {
            gift->Close();
            gift->Close();  // a second close changes nothing
            Frame();
        }
        EXPECT_EQ(ui().GetAllPanel().count(c.url), 0u);
        EXPECT_TRUE(mask.Empty()) << "the mask goes at once";
        for (int f = 1; f < c.framesToGo; ++f) Frame();
        EXPECT_TRUE(root.Empty());
        EXPECT_FALSE(loop.IsActive());
        EXPECT_TRUE(gift->IsDestroyed());
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(std::any_cast<std::string>(reported), "Yes");
        if (c.framesToGo > 1) {
            EXPECT_EQ(gift.use_count(), 1) << "the finished object is let go";
        }
        Frames(3);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_NO_THROW(ui().Create<TestFlyGift>()) << "the class opens again once closed";
}

// A gift bound by hand (not through Create<T>) names no template: it flies,
// but Close fails and leaves it whole. A template missing a way-point is
// reported and does not fly.
TEST_F(UIFlyGiftTest, GiftsThatCannotCloseOrFly) {
    auto tmpl = Engine::Resources::LoadTemplate("Test/FlyGift");
    ASSERT_NE(tmpl, nullptr);
    Entity* object = Entity::Instantiate(*tmpl, behind);
    auto bare = Vantor::UINode::Bind<Vantor::UIFlyGift>(*object);
    EXPECT_TRUE(bare->tween().IsActive());
    EXPECT_THROW(bare->Close(), Vantor::VantorFrameworkException);
    EXPECT_FALSE(bare->IsDestroyed());
    EXPECT_FALSE(bare->IsClosing());

    Entity* broken = Entity::Instantiate(*tmpl, behind);
    Entity::DestroyImmediate(broken->FindChild("points/point4"));
    auto still = Vantor::UINode::Bind<Vantor::UIFlyGift>(*broken);
    EXPECT_FALSE(still->tween().IsActive());
    EXPECT_TRUE(still->points().empty());
    EXPECT_TRUE(log.Contains("points/point4"));
}

}  // namespace

namespace {

// A scene change destroys the UI without Close: the next scene's canvas set-up
// forgets such objects, so the class can be opened again.
TEST_F(UIFlyGiftTest, ObjectsWhoseUiIsGoneAreForgottenWhenTheNextSceneSetsUp) {
    auto gift = std::static_pointer_cast<TestFlyGift>(ui().Create<TestFlyGift>());
    ASSERT_NE(gift, nullptr);
    Engine::Entity::DestroyImmediate(gift->gameObject());
    EXPECT_THROW(ui().Create<TestFlyGift>(), Vantor::VantorFrameworkException);
    ui().InitCanvas();
    EXPECT_EQ(ui().GetAllPanel().count("Test/FlyGift"), 0u);
    EXPECT_NO_THROW(ui().Create<TestFlyGift>());
}

}  // namespace
