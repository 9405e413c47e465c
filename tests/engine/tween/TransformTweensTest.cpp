// The transform shortcuts on a real object tree, stepped by the frame driver.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Runs the tweens inside a whole application, so that time, entity destruction and tween updates
// happen in their real frame order. Tests build entities, start shortcuts on them and step to
// absolute frame numbers.
class TransformTweensTest : public ::testing::Test {
protected:
    // The target is an absolute frame, not a number of steps; a frame already reached does
    // nothing.
    void RunTo(int64_t frame) {
        while (app.GetTime().Frame() < frame) app.Step();
    }
    int64_t Frame() { return app.GetTime().Frame(); }

    // Members are destroyed in reverse order, so the capture still exists while the application is
    // torn down.
    TestSupport::LogCapture log;
    Application app;
};

TEST_F(TransformTweensTest, ShortcutsReachTheirTargetsExactly) {
    Entity* parent = Entity::Create("parent");
    // The offset separates world from local moves: a world target of (150, 50) has to become (50,
    // 50) relative to this parent.
    parent->GetTransform().LocalPosition({100, 0, 0});
    Entity* mover = Entity::Create("mover", parent);
    Entity* local = Entity::Create("local");
    Entity* scaled = Entity::Create("scaled");
    Entity* traveller = Entity::Create("traveller");
    RectTransform& panel = Entity::Create("panel", nullptr, true)->GetRect()[0];
    RectTransform& line = Entity::Create("line", nullptr, true)->GetRect()[0];
    // The later tween moves y alone, so the 7 in x has to survive it.
    line.AnchoredPosition({7, -190});
    traveller->GetTransform().LocalPosition({0, 0, 0});

    Tweens::MoveTo(mover->GetTransform(), {150, 50, 0}, 1.0f);
    Tweens::LocalMoveTo(local->GetTransform(), {1, 2, 3}, 1.0f);
    Tweens::ScaleTo(scaled->GetTransform(), 2.0f, 1.0f);
    Tweens::AnchoredMoveTo(panel, {10, 20}, 1.0f);
    Tweens::SizeTo(panel, {300, 40}, 1.0f);
    Tweens::AnchoredMoveYTo(line, -1350, 0.9f).SetEase(Ease::Linear);  // the claw's cast
    const std::vector<Vec3> loop{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    PathOptions options;
    options.type = PathType::CatmullRom;
    options.closed = true;
    options.orientToPath = true;
    Tweens::LocalPathTo(traveller->GetTransform(), loop, 1.0f, options);

    // Frame 27 is half of the 0.9 s move: -190 - 1160 / 2 = -770.
    RunTo(27);
    EXPECT_FLOAT_EQ(line.AnchoredPosition().y, -770.0f);
    EXPECT_EQ(line.AnchoredPosition().x, 7.0f);
    EXPECT_NE(traveller->GetTransform().LocalRotation(), 0.0f);
    RunTo(60);
    // World positions pass through the parent's transform, so a small error is allowed here. The
    // tweens that write the property directly are compared exactly.
    EXPECT_NEAR(Vec3::Distance(mover->GetTransform().Position(), {150, 50, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(mover->GetTransform().LocalPosition(), {50, 50, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(local->GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(scaled->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2{10, 20}));
    EXPECT_EQ(panel.SizeDelta(), (Vec2{300, 40}));
    EXPECT_EQ(line.AnchoredPosition(), (Vec2{7, -1350}));
    EXPECT_EQ(traveller->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
    // The seven tweens have ended by frame 60, and finished ones no longer count as active.
    EXPECT_EQ(app.Tweens().ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, RotationTakesTheShortOrTheFullWay) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfWrapped;  // the angle half way, in [0, 360)
    };
    // From 350 to 10 the short way is +20 and passes 360 at half, which wraps to 0; the full way
    // is -340, and half of it gives 350 - 170 = 180. From 0 to -60, half is -30, which wraps to
    // 330.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, 0},  {350, 10, RotateMode::Full, 180}, {10, 350, RotateMode::Shortest, 0},
        {0, 720, RotateMode::Full, 0},       {0, 90, RotateMode::Shortest, 45}, {0, -60, RotateMode::Shortest, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.mode == RotateMode::Full ? " full" : ""));
        Transform& t = Entity::Create("dial")->GetTransform();
        t.LocalRotation(c.from);
        // The cases share one application whose frames keep counting, so each case measures from
        // its own start.
        const int64_t start = Frame();
        float quarter = 0;
        Tweens::LocalRotateTo(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear).OnStepComplete([] {});
        RunTo(start + 15);
        quarter = t.LocalRotation();
        RunTo(start + 30);
        // The small shift keeps an angle just below 360 from reading as 359.99 where 0 is
        // expected; the tolerance is wide enough to cover it.
        EXPECT_NEAR(WrapDegrees(t.LocalRotation() + 1e-3f), c.halfWrapped, 1e-2f);
        RunTo(start + 60);
        // The final angle is the requested number itself, not a wrapped one: 720 stays 720, and
        // 350 to 10 the short way ends at 10, not 370.
        EXPECT_EQ(t.LocalRotation(), c.to);
        // 0 -> 720 spins twice: a quarter of the way it has turned 180.
        if (c.from == 0 && c.to == 720) {
            // The halfway check alone cannot tell one full turn from no turn, since both wrap to
            // 0. A quarter of 720 can.
            EXPECT_FLOAT_EQ(quarter, 180.0f);
        }
    }
}

TEST_F(TransformTweensTest, PendulumSwingOnTheFrameDriver) {
    Transform& root = Entity::Create("lineRoot")->GetTransform();
    std::vector<int64_t> cycles;
    Sequence swing = app.Tweens().CreateSequence(&root.GetEntity());
    for (float to : {60.0f, 0.0f, -60.0f, 0.0f}) swing.Append(Tweens::LocalRotateTo(root, to, 0.9f).SetEase(Ease::Linear));
    swing.SetLoops(-1).OnStepComplete([&] { cycles.push_back(Frame()); });
    RunTo(54);
    EXPECT_FLOAT_EQ(root.LocalRotation(), 60.0f);
    RunTo(162);
    EXPECT_FLOAT_EQ(root.LocalRotation(), -60.0f);
    RunTo(432);
    EXPECT_EQ(cycles, (std::vector<int64_t>{216, 432}));
    EXPECT_EQ(root.LocalRotation(), 0.0f);
    // The pause falls exactly on the end of the second cycle, and the 8 frames up to 440 do not
    // count as playing time. From there, 27 frames give half of the first turn.
    swing.Pause();
    RunTo(440);
    EXPECT_EQ(root.LocalRotation(), 0.0f);
    swing.PlayForward();
    RunTo(467);  // resumed where it stopped: 27 frames into the cycle
    EXPECT_NEAR(root.LocalRotation(), 30.0f, 1e-3f);
}

TEST_F(TransformTweensTest, TweensEndWithTheirEntityOrWhenKilledOnIt) {
    Entity* doomed = Entity::Create("doomed");
    Entity* kept = Entity::Create("kept");
    int callbacks = 0;
    Tween a = Tweens::LocalMoveTo(doomed->GetTransform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Tween b = Tweens::ScaleTo(doomed->GetTransform(), 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Tweens::LocalRotateTo(kept->GetTransform(), 90, 1.0f).OnComplete([&] { ++callbacks; });
    Tweens::ScaleTo(kept->GetTransform(), 2.0f, 1.0f);
    RunTo(10);
    Entity::Destroy(doomed);  // gone at the end of the next frame
    // Destruction is deferred, so the tween outlives the call and ends with the next frame.
    EXPECT_TRUE(a.IsActive());
    RunTo(11);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Both tweens on this object are counted and jump to their ends; the ones on the destroyed
    // entity are already gone.
    EXPECT_EQ(Tweens::KillAll(kept->GetTransform(), true), 2);
    EXPECT_EQ(kept->GetTransform().LocalRotation(), 90.0f);
    EXPECT_EQ(kept->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    RunTo(90);
    // The one call comes from the completed rotation. The destroyed entity's two callbacks stay
    // silent, and running past frame 60 shows that nothing fires a second time.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(app.Tweens().ActiveCount(), 0u);
}

}  // namespace
