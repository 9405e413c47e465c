// Level set-up on the real game scene: the drawn ores, their cells and
// spacing, the hooks, the level-1 tutorial and clearing between levels.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/LocalClock.h"
#include "engine/ui/TextLabel.h"
#include "game/level/FieldTestSupport.h"
#include "game/level/GuidePanel.h"
#include "game/machine/MachineState_Extend.h"
#include "ui/manager/UIManager.h"

namespace {

using FieldTest::FieldFixture;

class LevelSetupTest : public FieldFixture {
protected:
    ~LevelSetupTest() override { Engine::LocalClock::Override(nullptr); }

    // Every ore of the level sits on the field inside its own cell, keeping
    // 100 x radius from the cell's edges; cells hold at most two small ores,
    // far enough apart. Returns the ores per type.
    std::map<int, int> CheckPlacement() {
        const LevelManager& levels = Levels();
        std::map<int, int> types;
        size_t placed = 0;
        for (int cell = 1; cell <= 9; ++cell) {
            const auto& occupants = levels.gridList[static_cast<size_t>(cell - 1)];
            EXPECT_LE(occupants.size(), 2u);
            for (const auto& ore : occupants) {
                const Engine::Vec2 at = ore->view->GetEntity().GetRect()->AnchoredPosition();
                const float h = 180 - 100 * ore->data.radius + 0.01f;
                EXPECT_LE(std::abs(at.x - LevelManager::GetCenterRectPosXByIndex(cell)), h);
                EXPECT_LE(std::abs(at.y - LevelManager::GetCenterRectPosYByIndex(cell)), h);
                EXPECT_EQ(ore->view->GetEntity().Parent(), &Canvas().OrePool->GetEntity());
                ++placed;
            }
            if (occupants.size() == 2) {
                const OreCtrl& a = *occupants[0];
                const OreCtrl& b = *occupants[1];
                EXPECT_LT(a.data.radius, 1.0f);
                EXPECT_LT(b.data.radius, 1.0f);
                const Engine::Vec2 pa = a.view->GetEntity().GetRect()->AnchoredPosition();
                const Engine::Vec2 pb = b.view->GetEntity().GetRect()->AnchoredPosition();
                EXPECT_GT(std::hypot(pa.x - pb.x, pa.y - pb.y), (a.data.radius + b.data.radius + 1) * 100);
            }
        }
        EXPECT_EQ(placed, levels.oreList.size());
        for (const auto& ore : levels.oreList) types[ore->data.type] += 1;
        EXPECT_EQ(Data().HoolCount(), static_cast<int>(levels.oreList.size()) + 4);
        return types;
    }
};

TEST_F(LevelSetupTest, DrawnLevelsGiveEachOreItsOwnCellAndFourSpareHooks) {
    StartLevel(2);
    for (int seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        Engine::LocalClock::Override([seed] { return int64_t{637'000'000'000'000'000} + seed * 7919; });
        Levels().SetLevel(2);
        std::map<int, int> types = CheckPlacement();
        const size_t count = Levels().oreList.size();
        EXPECT_GE(count, 5u);
        EXPECT_LE(count, 9u);
        for (int stone : {5, 6, 7}) EXPECT_EQ(types[stone], 0) << "seed " << seed;
        EXPECT_LE(types[4], 1) << "BigGold, seed " << seed;
        EXPECT_LE(types[8], 1) << "Mystery, seed " << seed;
        EXPECT_EQ(types[9] + types[10], 0);
        for (const auto& cell : Levels().gridList) EXPECT_LE(cell.size(), 1u);
        Frame();
    }
    EXPECT_EQ(Canvas().hookCountText->GetText(), " " + std::to_string(Data().HoolCount()));
    EXPECT_TRUE(Levels().curFlyGift.Empty());
}

TEST_F(LevelSetupTest, WithTheKitOpenSixTokensJoinAndSmallOresShareCells) {
    FieldTest::OpenKit kit;
    StartLevel(2);
    bool shared = false;
    for (int seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        Levels().SetLevel(2);
        std::map<int, int> types = CheckPlacement();
        EXPECT_EQ(types[9], 4);
        EXPECT_EQ(types[10], 2);
        for (const auto& cell : Levels().gridList) shared = shared || cell.size() == 2;
        Frame();
    }
    EXPECT_TRUE(shared) << "no level of 10 or more ores came up";
    // The flying gift arrives 3 s into a level while the kit is open.
    RunFor(3.1);
    EXPECT_EQ(Levels().curFlyGift.Empty(), Levels().flyGift == nullptr);
}

TEST_F(LevelSetupTest, EveryOreTemplateFeelsAndShowsItsRadius) {
    StartLevel(2);
    for (int type = 1; type <= 10; ++type) {
        std::shared_ptr<OreCtrl> ore = OreObjectFactory::Create(type);
        ASSERT_NE(ore, nullptr) << "type " << type;
        const float radius = Data().OreRadius[static_cast<size_t>(type - 1)];
        EXPECT_FLOAT_EQ(ore->data.radius, radius);
        const auto* collider = ore->view->GetEntity().GetComponent<Engine::CircleCollider>();
        ASSERT_NE(collider, nullptr) << "type " << type;
        EXPECT_FLOAT_EQ(collider->Radius(), radius) << "type " << type;
        const Engine::Vec2 size = ore->view->GetEntity().GetRect()->SizeDelta();
        EXPECT_FLOAT_EQ(size.x, 2 * radius * Engine::kWorldUnit) << "type " << type;
        EXPECT_FLOAT_EQ(size.y, 2 * radius * Engine::kWorldUnit) << "type " << type;
    }
}

TEST_F(LevelSetupTest, InsertPositionsKeepTheOreInsideItsCell) {
    struct Case {
        int cell;
        float radius;
        float minX, maxX, minY, maxY;
    };
    const Case cases[] = {{5, 0.5f, 410, 670, -670, -410}, {1, 1.5f, 150, 210, -210, -150}, {9, 1.2f, 840, 960, -960, -840}};
    Engine::Random::Seed(3);
    for (const Case& c : cases) {
        OreCtrl ore(nullptr, OreData{0, c.radius, 1, 1});
        for (int i = 0; i < 500; ++i) {
            const Engine::Vec2 at = LevelManager::GetInsertPos(c.cell, ore);
            EXPECT_GE(at.x, c.minX);
            EXPECT_LE(at.x, c.maxX);
            EXPECT_GE(at.y, c.minY);
            EXPECT_LE(at.y, c.maxY);
        }
    }
}

TEST_F(LevelSetupTest, TheTutorialSwingsOnceThenLetsTheGuideCastWithoutSpendingAHook) {
    StartLevel(1);
    const double start = app->GetTime().Now();
    ASSERT_EQ(Levels().oreList.size(), 1u);
    const std::shared_ptr<OreCtrl> diamondOre = Levels().oreList.front();
    const OreCtrl& diamond = *diamondOre;
    EXPECT_EQ(diamond.data.type, 1);
    EXPECT_EQ(diamond.view->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(diamond.view->GetTransform().LocalPosition().y, 0);
    auto* guide = dynamic_cast<GuidePanel*>(Levels().panel.Get());
    ASSERT_NE(guide, nullptr);
    const int hooks = Data().HoolCount();

    // The tip waits with the finger; a tap on the field before the
    // demonstration swing ends shows it at once but casts nothing.
    ASSERT_NE(guide->tipBoard, nullptr);
    Frames(60);
    EXPECT_FALSE(guide->tipBoard->ActiveSelf());
    TapLayout(540, 100);  // the top bar, not the guide's button
    Frame();
    EXPECT_FALSE(guide->tipBoard->ActiveSelf());
    TapField();
    Frame();
    EXPECT_TRUE(guide->tipBoard->ActiveSelf());

    // Taps before the swing's end do nothing else, on the field (the
    // guide's button), just under the top bar, or on the top bar itself.
    for (float y : {1170.f, 215.f, 100.f}) {
        SCOPED_TRACE(y);
        TapLayout(540, y);
        Frame();
        EXPECT_EQ(State(), "MachineState_Normal");
        EXPECT_EQ(Data().HoolCount(), hooks);
        EXPECT_FALSE(guide->fingerRoot->ActiveSelf());
        EXPECT_FALSE(Machine().guideLine->GetEntity().ActiveSelf());
    }

    RunUntil(start + 3.6 - 1 / 60.0 - 1e-6);
    EXPECT_FALSE(guide->CanClick());
    Frame();
    EXPECT_TRUE(guide->CanClick());
    EXPECT_TRUE(guide->fingerRoot->ActiveSelf());
    EXPECT_TRUE(guide->tipBoard->ActiveSelf());
    EXPECT_TRUE(Machine().guideLine->GetEntity().ActiveSelf());
    EXPECT_NEAR(Machine().lineRoot->LocalRotation(), 0, 1e-3);

    TapField();
    Frame();
    EXPECT_EQ(State(), "MachineState_Extend");
    EXPECT_EQ(Data().HoolCount(), hooks);
    EXPECT_FALSE(guide->fingerRoot->ActiveSelf());
    EXPECT_FALSE(guide->tipBoard->ActiveSelf()) << "the tip goes with the guide cast";
    EXPECT_FALSE(Machine().guideLine->GetEntity().ActiveSelf());
    // Later taps bring nothing back over the payout.
    TapField();
    Frame();
    EXPECT_FALSE(guide->tipBoard->ActiveSelf());

    // Straight down onto the diamond: the claw stops where it first touches it.
    const float reach = FromPivot(diamond.view->GetTransform().Position());
    const float contactY = ContactLineY(reach, diamond.data.radius);
    const float stepPerFrame = 1160 / 54.f;
    const int outFrames = FramesUntil("MachineState_Shrink", 54);
    ASSERT_NE(Shrink(), nullptr);
    EXPECT_LT(outFrames, 53) << "the claw went past the diamond";
    EXPECT_LE(LineY(), contactY);
    EXPECT_GT(LineY(), contactY - stepPerFrame - 0.01f);
    EXPECT_EQ(Shrink()->m_grabOre, diamondOre);
    EXPECT_TRUE(Levels().oreList.empty());

    // Reeled in at the diamond's pace: (d / 100) / (10 / (0.4 + 1)) seconds.
    const float seconds = ((-190 - LineY()) / 100) / (Data().defaultSpeed / (diamond.data.mass + 1));
    EXPECT_NEAR(FramesUntil("MachineState_Normal"), seconds * 60, 1.0);
    EXPECT_EQ(Data().CurState, CurState::End);
    EXPECT_EQ(Data().HoolCount(), 1);

    // The level-end panel a second later; 100 for the diamond and 100 for
    // the one hook left have landed by the time the flies are home.
    Frames(58);
    EXPECT_EQ(OpenPanels("SuccessPanel"), 0);
    Frames(3);
    EXPECT_EQ(OpenPanels("SuccessPanel"), 1);
    RunFor(1);
    EXPECT_EQ(Data().Money(), 200);
    EXPECT_TRUE(diamond.view.Empty());
}

TEST_F(LevelSetupTest, ANewLevelClosesTheGuideAndDestroysThePreviousOres) {
    StartLevel(1);
    Engine::Ref<OreView> diamond = Levels().oreList.front()->view;
    Engine::Ref<Engine::Component> guide = Levels().panel;
    Levels().SetLevel(2);
    Frame();
    EXPECT_TRUE(diamond.Empty());
    EXPECT_TRUE(guide.Empty());
    EXPECT_FALSE(Machine().guideLine->GetEntity().ActiveSelf());

    std::vector<Engine::Ref<OreView>> previous;
    for (const auto& ore : Levels().oreList) previous.push_back(ore->view);
    Levels().SetLevel(3);
    Frame();
    for (const auto& view : previous) EXPECT_TRUE(view.Empty());
    EXPECT_EQ(Canvas().OrePool->GetEntity().ChildCount(), Levels().oreList.size());
    EXPECT_EQ(Data().CurState, CurState::Play);
}

}  // namespace
