// The claw machine on the real game scene, frame by frame: the cast, the
// reel-in time of each mass class, taps the states ignore, the level end
// after the last ore, and the gold claw.

#include <cmath>

#include "config/global/PrefabConfig.h"
#include "engine/physics/Collider.h"
#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "game/data/EventConfig.h"
#include "game/hud/GameUICanvas.h"
#include "game/level/FieldTestSupport.h"
#include "game/machine/MachineState_Shrink.h"
#include "ui/manager/UIManager.h"

namespace {

class ClawMachineTest : public FieldTest::FieldFixture {
protected:
    int OpenPanels(const std::string& name) {
        int n = 0;
        for (auto* p : Vantor::UIManager::Instance().GetAllPanelList()) {
            if (p->PanelObject().Name().find(name) != std::string::npos) ++n;
        }
        return n;
    }
};

TEST_F(ClawMachineTest, ACastReachesFullLengthIn0_9sAndAnEmptyLineIsHomeIn1_16s) {
    StartLevel(2);
    Levels().ClearPool();
    Levels().oreList.clear();
    Data().HoolCount(5);
    Frame();
    TapField();
    Frame();
    EXPECT_EQ(State(), "MachineState_Extend");
    EXPECT_EQ(Data().HoolCount(), 4);
    EXPECT_FALSE(Machine().AnimIsPlaying());
    // Started in the tap's input stage: full length 54 frames later.
    Frames(53);
    EXPECT_EQ(State(), "MachineState_Extend");
    Frame();
    EXPECT_EQ(LineY(), -1350);
    EXPECT_EQ(State(), "MachineState_Shrink");
    // 1160 units at 10 per 100: 1.16 s, i.e. 70 frames.
    EXPECT_EQ(FramesUntil("MachineState_Normal"), 70);
    EXPECT_EQ(LineY(), -190);
    EXPECT_TRUE(Machine().AnimIsPlaying());
}

TEST_F(ClawMachineTest, TheReelInTakesLongerTheHeavierTheOre) {
    struct Case {
        int type;  // 0: an empty line
        int frames;
    };
    // (1160 / 100) / (10 / (mass + 1)) seconds at 60 frames a second, rounded up.
    const Case cases[] = {{0, 70}, {1, 98}, {2, 126}, {5, 126}, {3, 181}, {8, 181}, {9, 181}, {4, 237}, {7, 237}};
    StartLevel(2);
    for (const Case& c : cases) {
        Levels().ClearPool();
        Data().HoolCount(5);
        std::shared_ptr<OreCtrl> ore = c.type ? OreObjectFactory::Create(c.type) : nullptr;
        // Keep another ore on the field so no level end interferes.
        std::shared_ptr<OreCtrl> keeper = OreObjectFactory::Create(2);
        Levels().oreList = {keeper};
        if (ore) Levels().oreList.push_back(ore);
        Machine().line->AnchoredPosition({0, -1350});
        if (ore) {
            Machine().SetState<MachineState_Shrink>(std::any(ore));
            EXPECT_EQ(ore->view->GetEntity().Parent(), &Machine().oreHookRoot->GetEntity());
            EXPECT_FLOAT_EQ(ore->view->GetTransform().LocalPosition().y, -100 * ore->data.radius);
            EXPECT_EQ(Levels().oreList.size(), 1u) << "the grabbed ore leaves the level at once";
        } else {
            Machine().SetState<MachineState_Shrink>();
        }
        EXPECT_EQ(FramesUntil("MachineState_Normal"), c.frames) << "type " << c.type;
        EXPECT_EQ(Data().CurState, CurState::Play);
        Frame();
        if (ore) {
            EXPECT_TRUE(ore->view.Empty());
        }
    }
}

TEST_F(ClawMachineTest, TapsWhileTheClawIsOutAreIgnoredAndATapOnAPausedSwingResumesIt) {
    StartLevel(2);
    Levels().ClearPool();
    Levels().oreList = {OreObjectFactory::Create(2)};  // parked: out of reach
    Data().HoolCount(5);
    Frame();
    TapField();
    Frame();
    ASSERT_EQ(State(), "MachineState_Extend");
    Frames(10);
    TapField();
    Frame();
    EXPECT_EQ(State(), "MachineState_Extend");
    EXPECT_EQ(Data().HoolCount(), 4);
    FramesUntil("MachineState_Shrink");
    TapField();
    Frame();
    EXPECT_EQ(State(), "MachineState_Shrink");
    EXPECT_EQ(Data().HoolCount(), 4);
    FramesUntil("MachineState_Normal");

    Machine().PauseSwingAnim();
    const float angle = Machine().lineRoot->LocalRotation();
    TapField();
    Frame();
    EXPECT_EQ(State(), "MachineState_Normal");
    EXPECT_EQ(Data().HoolCount(), 4);
    EXPECT_TRUE(Machine().AnimIsPlaying());
    Frame();
    EXPECT_NE(Machine().lineRoot->LocalRotation(), angle);
}

TEST_F(ClawMachineTest, TheLastOreEndsTheLevelOnceWithTheBonusForHooksLeft) {
    StartLevel(2);
    Data().Money(0);
    OnlyOreBelowClaw(2);
    Data().HoolCount(3);
    SwingFromStraightDown();
    Frame();
    TapField();
    Frame();
    FramesUntil("MachineState_Normal");
    EXPECT_TRUE(Levels().oreList.empty());
    EXPECT_EQ(Data().CurState, CurState::End);
    EXPECT_EQ(Data().HoolCount(), 2);

    // A second level end in the same level changes nothing.
    Vantor::GI::EventCtrl()->SendEvent<EventConfig::GameWinEvent>();
    RunFor(2);
    EXPECT_EQ(OpenPanels("SuccessPanel"), 1);
    // Once the HUD and its coin fly are there, the coins land: 10 for the
    // gold and 2 x 100 for the hooks left.
    if (GameUICanvas::Current() && Vantor::PrefabConfig::MoneyFlyPrefab()) {
        EXPECT_EQ(Data().Money(), 210);
    }
}

TEST_F(ClawMachineTest, TheGoldClawSwapsSpritesAndReachesFurther) {
    StartLevel(2);
    struct Case {
        bool normal;
        const char *left, *right, *handle;
        float edge;
    };
    const Case cases[] = {{false, "jz_gold_left", "jz_gold_right", "handle", 0.5f},
                          {true, "jz_left", "jz_right", "handle2", 0.3f}};
    for (const Case& c : cases) {
        Machine().ChangeHook(c.normal);
        EXPECT_EQ(Machine().leftHook->SpriteName(), c.left);
        EXPECT_EQ(Machine().rightHook->SpriteName(), c.right);
        EXPECT_EQ(Machine().centerHook->SpriteName(), c.handle);
        EXPECT_FLOAT_EQ(Machine().ClawCollider()->EdgeRadius(), c.edge);
    }
}

}  // namespace
