// The claw machine on the real game scene, frame by frame: the cast, the
// reel-in time of each mass class, taps the states ignore, the level end
// after the last ore, contacts along an angled cast, and the gold claw.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "game/data/EventConfig.h"
#include "game/effects/MoneyFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/level/FieldTestSupport.h"
#include "game/machine/MachineState_Extend.h"
#include "game/machine/MachineState_Shrink.h"
#include "game/panels/SuccessPanel.h"
#include "ui/manager/UIManager.h"

namespace {

using ClawMachineTest = FieldTest::FieldFixture;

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
    CastForTheLastOre(3);
    EXPECT_TRUE(Levels().oreList.empty());
    EXPECT_EQ(Data().CurState, CurState::End);
    EXPECT_EQ(Data().HoolCount(), 2);

    // A second level end in the same level changes nothing.
    Vantor::GI::EventCtrl()->SendEvent<EventConfig::GameWinEvent>();
    RunFor(2);
    EXPECT_EQ(OpenPanels("SuccessPanel"), 1);
    // The coins have landed: 10 for the gold and 2 x 100 for the hooks left.
    ASSERT_NE(GameUICanvas::Current(), nullptr);
    EXPECT_EQ(Data().Money(), 210);
}

TEST_F(ClawMachineTest, TheHooksLeftBonusIsCountedWhenTheLevelEnds) {
    // What the player does after the last ore and before the bonus lands.
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        int levelMoney;  // the level-end panel's free claim, when taken
    };
    const Case cases[] = {
        {"claims the level-end panel 0.1 s after it opens",
         [this] {
             RunFor(1.1);
             ASSERT_EQ(OpenPanels("SuccessPanel"), 1);
             SuccessPanel* panel = nullptr;
             for (auto* p : Vantor::UIManager::Instance().GetAllPanelList()) {
                 if (!panel) panel = dynamic_cast<SuccessPanel*>(p);
             }
             ASSERT_NE(panel, nullptr);
             panel->freeReceiveBtn->Click();
             ASSERT_EQ(Data().Level(), 3);
             ASSERT_GT(Data().HoolCount(), 2) << "the next level's hooks are set";
         },
         400},
        {"uses prop 4 twice",
         [this] {
             Data().Prop4(2);
             GameUICanvas::Current()->UseProp4();
             GameUICanvas::Current()->UseProp4();
             ASSERT_EQ(Data().HoolCount(), 8);
         },
         0},
    };
    StartLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().Level(2);
        Levels().SetLevel(2);
        CastForTheLastOre(3);
        ASSERT_EQ(Data().CurState, CurState::End);
        ASSERT_EQ(Data().HoolCount(), 2);
        c.meanwhile();
        RunFor(2);
        // 10 for the gold and 2 x 100 for the two hooks left at the end.
        EXPECT_EQ(Data().Money(), 10 + 2 * GameCanvas::bonusPerHook + c.levelMoney);
    }
}

TEST_F(ClawMachineTest, ACastAtAnAngleGrabsTheFirstOreOnItsPathAndAMissComesBackEmpty) {
    struct Placed {
        int type;
        float angle, reach;  // degrees of the line it lies on; world units from the pivot
    };
    struct Case {
        float castAngle;
        std::vector<Placed> ores;
        int grabbed;  // index into ores, -1: the claw comes back empty
    };
    const Case cases[] = {
        {30, {{4, 30, 9.0f}, {2, 30, 5.0f}}, 1},  // the nearer gold, though placed second
        {-30, {{1, 30, 6.0f}, {2, 0, 6.0f}}, -1},  // nothing on the line at -30 degrees
    };
    StartLevel(2);
    for (const Case& c : cases) {
        Levels().ClearPool();
        Data().HoolCount(5);
        std::vector<std::shared_ptr<OreCtrl>> ores;
        for (const Placed& p : c.ores) ores.push_back(OreOnClawPath(p.type, p.angle, p.reach));
        Levels().oreList = ores;
        Frame();
        Machine().PauseSwingAnim();
        Machine().lineRoot->LocalRotation(c.castAngle);
        Machine().SetState<MachineState_Extend>();

        const int outFrames = FramesUntil("MachineState_Shrink", 60);
        ASSERT_NE(Shrink(), nullptr) << "cast at " << c.castAngle;
        if (c.grabbed < 0) {
            EXPECT_EQ(Shrink()->m_grabOre, nullptr);
            EXPECT_EQ(LineY(), -1350);
            EXPECT_EQ(outFrames, 54);
        } else {
            const Placed& hit = c.ores[static_cast<size_t>(c.grabbed)];
            const float contactY = ContactLineY(hit.reach, Data().OreRadius[static_cast<size_t>(hit.type - 1)]);
            EXPECT_EQ(Shrink()->m_grabOre, ores[static_cast<size_t>(c.grabbed)]);
            EXPECT_LE(LineY(), contactY);
            EXPECT_GT(LineY(), contactY - 1160 / 54.f - 0.01f);
        }
        FramesUntil("MachineState_Normal");
        Frame();
        EXPECT_EQ(LineY(), -190);
        for (size_t i = 0; i < ores.size(); ++i) {
            const bool taken = static_cast<int>(i) == c.grabbed;
            EXPECT_EQ(ores[i]->view.Empty(), taken) << "ore " << i << ", cast at " << c.castAngle;
            if (!taken) {
                EXPECT_EQ(ores[i]->view->GetEntity().Parent(), &Canvas().OrePool->GetEntity());
            }
        }
        EXPECT_EQ(Levels().oreList.size(), ores.size() - (c.grabbed < 0 ? 0 : 1));
        EXPECT_EQ(Data().CurState, CurState::Play);
    }
}

TEST_F(ClawMachineTest, EveryOreTypeReeledInPaysAsItsTableSays) {
    StartLevel(2);
    Engine::Entity& coinIcon = GameUICanvas::Current()->moneyIcon->GetEntity();
    for (int multiple : {1, 2}) {
        for (int type = 1; type <= 10; ++type) {
            SCOPED_TRACE("type " + std::to_string(type) + ", multiple " + std::to_string(multiple));
            Levels().ClearPool();
            Frame();
            // Another ore stays on the field so the level goes on.
            std::shared_ptr<OreCtrl> ore = OreObjectFactory::Create(type);
            Levels().oreList = {OreObjectFactory::Create(2), ore};
            Data().HoolCount(5);
            Data().Money(0);
            Data().Multiple = multiple;
            Data().FreePP = true;
            Data().FreeAM = true;
            const int bags = OpenPanels("MysteryPanel");

            Machine().line->AnchoredPosition({0, -1350});
            Machine().SetState<MachineState_Shrink>(std::any(ore));
            FramesUntil("MachineState_Normal");
            const bool coins = type <= 7;
            EXPECT_EQ(coinIcon.GetComponentInChildren<MoneyFly>(true) != nullptr, coins) << "a coin fly only for coins";
            RunFor(1.5);
            EXPECT_EQ(Data().Money(), coins ? multiple * Data().OreValues[static_cast<size_t>(type - 1)] : 0);
            EXPECT_EQ(OpenPanels("MysteryPanel"), bags + (type == 8 ? 1 : 0));
            EXPECT_EQ(Data().FreePP, type != 9) << "a PayPal token asks for its free reward once";
            EXPECT_EQ(Data().FreeAM, type != 10) << "an Amazon token asks for its free reward once";
            EXPECT_EQ(Data().CurState, CurState::Play);
        }
    }
    Data().Multiple = 1;
}

TEST_F(ClawMachineTest, AnOreRestingAgainstTheClawAfterACastIsCaughtByTheNextCast) {
    StartLevel(2);
    Levels().ClearPool();
    Levels().oreList = {OreObjectFactory::Create(2)};  // parked: out of reach
    Data().HoolCount(5);
    SwingFromStraightDown();
    Frame();
    TapField();
    Frame();
    ASSERT_EQ(State(), "MachineState_Extend");
    FramesUntil("MachineState_Normal");
    ASSERT_EQ(Shrink(), nullptr);

    // Back home, the claw hangs straight down against an ore for a while.
    Machine().PauseSwingAnim();
    std::shared_ptr<OreCtrl> ore = OreAgainstClaw(2);
    Levels().oreList.push_back(ore);
    Frames(5);
    ASSERT_EQ(State(), "MachineState_Normal") << "a claw at rest feels nothing";

    Data().Money(0);
    Machine().SetState<MachineState_Extend>();
    Frame();
    // Caught at the first contact, with the line still at rest, so it is home at once.
    EXPECT_EQ(std::count(Levels().oreList.begin(), Levels().oreList.end(), ore), 0);
    EXPECT_EQ(State(), "MachineState_Normal");
    RunFor(1.5);
    EXPECT_EQ(Data().Money(), 10);
}

TEST_F(ClawMachineTest, AnOreBlastedInTheFrameTheClawTouchesItIsPaidOnce) {
    StartLevel(2);
    Data().Money(0);
    Data().HoolCount(3);
    Levels().ClearPool();
    std::shared_ptr<OreCtrl> ore = OreAgainstClaw(2);
    Levels().oreList = {ore};
    SwingFromStraightDown();
    Frame();
    // One frame's input: prop 1 blasts the only ore, then the cast starts
    // with the claw against it, in that frame's contacts.
    TapLayout(135, 2105);
    TapField();
    Frame();
    EXPECT_EQ(Data().Prop1(), 0);
    EXPECT_TRUE(Levels().oreList.empty());
    EXPECT_EQ(State(), "MachineState_Extend") << "the claw passes the blasted ore by";
    FramesUntil("MachineState_Normal");
    RunFor(2);
    // The ore's 10 once, and the bonus for the three hooks left when the blast ended the level.
    EXPECT_EQ(Data().Money(), 10 + 3 * GameCanvas::bonusPerHook);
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
