// Panels: creation order and layering, masks and where taps go, the closing
// protocol with its effects, and the failures that give no panel.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "manager/UiTestSupport.h"
#include "ui/alert/AlertManager.h"
#include "ui/alert/AlertOK.h"
#include "ui/effects/UIShowHideBaseEffect.h"

namespace {

using UiTest::RecordingPanel;
using Vantor::IUIPanelBehaviour;
using Vantor::PanelMaskMode;

class UIManagerTest : public UiTest::UiFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // The result is null if creation failed or if the panel is not a RecordingPanel, so a caller
    // that may meet either must check before using it.
    RecordingPanel* Open(const std::string& path, PanelMaskMode mode = PanelMaskMode::None,
                         Vantor::PanelClosedCallback callback = {}) {
        IUIPanelBehaviour* panel = ui().Create(path, {}, mode, std::move(callback));
        EXPECT_NE(panel, nullptr) << path;
        return dynamic_cast<RecordingPanel*>(panel);
    }
};

// Where a tap lands with a panel in front of the full-screen button.
TEST_F(UIManagerTest, TapsReachTheFrontmostControlThroughPanelsAndMasks) {
    // One row is one tap on a freshly opened panel; the last three fields are the counts expected
    // after it.
    struct Case {
        const char* name;
        PanelMaskMode mode;
        bool tapPanelButton;  // else a corner the panel does not cover
        int behindClicks;
        int panelClicks;
        int closeCalls;
    };
    // The three corner rows show what the mask does with the same tap: with None it falls through
    // to the full-screen button (1, 0, 0), with Block it is swallowed (0, 0, 0), and with
    // ClickDisappear it closes the panel (0, 0, 1).
    const Case cases[] = {
        {"no mask, panel button", PanelMaskMode::None, true, 0, 1, 0},
        {"no mask, uncovered corner", PanelMaskMode::None, false, 1, 0, 0},
        {"block, uncovered corner", PanelMaskMode::Block, false, 0, 0, 0},
        {"block, panel button", PanelMaskMode::Block, true, 0, 1, 0},
        {"click-disappear, uncovered corner", PanelMaskMode::ClickDisappear, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all rows and closeCalls is static, so both counters must start
        // again for each row. The Close at the end of a row also raises closeCalls.
        behindClicks = 0;
        RecordingPanel::closeCalls = 0;
        RecordingPanel* panel = Open("Test/Panel", c.mode);
        ASSERT_NE(panel, nullptr);
        // In the click-disappear row the tap destroys the panel, after which `panel` dangles. The
        // Ref can still be asked whether its object is gone, so later checks use it and the static
        // counter.
        Engine::Ref<Engine::Entity> root(&panel->GetEntity());
        int panelClicks = 0;
        // The listener refers to this round's panelClicks, so the panel has to be gone before the
        // round ends. Both branches below see to that.
        root->FindChild("btn")->GetComponent<Engine::Button>()->AddListener([&] { ++panelClicks; });

        if (c.tapPanelButton) TapOn(*root->FindChild("btn"));
        else TapAt({10, 10});

        EXPECT_EQ(behindClicks, c.behindClicks);
        EXPECT_EQ(panelClicks, c.panelClicks);
        EXPECT_EQ(RecordingPanel::closeCalls, c.closeCalls);
        if (c.closeCalls > 0) {
            EXPECT_TRUE(root.Empty()) << "the mask click closes and destroys the panel";
            EXPECT_TRUE(ui().GetAllPanelList().empty());
        } else {
            // Rows whose tap did not close the panel close it here, and the Frame completes its
            // destruction. Otherwise it would cover the next row's panel and take part in its
            // counts.
            panel->Close();
            Frame();
        }
    }
}

// The alert canvas draws above the main canvas, and its dialog's mask above
// every panel of the main canvas.
TEST_F(UIManagerTest, AlertCanvasTakesTapsBeforeTheMainCanvas) {
    RecordingPanel* panel = Open("Test/Panel");
    int panelClicks = 0;
    panel->GetEntity().FindChild("btn")->GetComponent<Engine::Button>()->AddListener([&] { ++panelClicks; });
    int okCalls = 0;
    Vantor::AlertOK* dialog = Vantor::AlertManager::Instance().AlertOK("Saved", [&] { ++okCalls; });
    ASSERT_NE(dialog, nullptr);

    TapOn(*panel->GetEntity().FindChild("btn"));  // under the dialog's mask
    EXPECT_EQ(panelClicks, 0);
    TapOn(dialog->okBtn()->GetEntity());
    // The result is read before the frames below run, while the dialog still exists. Once its hide
    // effects are over, the pointer must not be used.
    EXPECT_EQ(std::any_cast<std::string>(dialog->Result()), "OK");
    Frames(30);  // the dialog's hide effects
    EXPECT_EQ(okCalls, 1);

    TapOn(*panel->GetEntity().FindChild("btn"));
    EXPECT_EQ(panelClicks, 1) << "with the dialog gone the panel takes taps again";
}

TEST_F(UIManagerTest, PanelsListInCreationOrderAndTheNewestDrawsOnTop) {
    RecordingPanel* first = Open("Test/Panel");
    RecordingPanel* second = Open("Test/Panel", PanelMaskMode::Block);
    RecordingPanel* third = Open("Test/Panel");
    ASSERT_TRUE(first && second && third);
    ASSERT_NE(first, second) << "the same path twice gives two panels";
    // Compares the pointers in order, so a swapped, missing or extra entry fails.
    EXPECT_EQ(ui().GetAllPanelList(), (std::vector<IUIPanelBehaviour*>{first, second, third}));
    EXPECT_EQ(ui().GetPanelCount(), 0) << "panels are not node-objects";

    // The mask sits directly behind its panel.
    Engine::Entity* mask = second->mask();
    ASSERT_NE(mask, nullptr);
    // Siblings draw in index order, so a mask at index 2 needs its panel at exactly 3, with
    // nothing between them. The next check adds that the mask also lies above the older first
    // panel.
    EXPECT_EQ(mask->SiblingIndex() + 1, second->GetEntity().SiblingIndex());
    EXPECT_LT(first->GetEntity().SiblingIndex(), mask->SiblingIndex());

    int thirdClicks = 0;
    third->GetEntity().FindChild("btn")->GetComponent<Engine::Button>()->AddListener([&] { ++thirdClicks; });
    // All three panels come from the same template and their buttons overlap, so a tap aimed at
    // the first one's button lands on the third's.
    TapOn(*first->GetEntity().FindChild("btn"));
    EXPECT_EQ(thirdClicks, 1) << "the newest panel covers the older ones";

    // The list is checked without a Frame in between: Close takes the panel off at once and keeps
    // the order of the others.
    second->Close();
    EXPECT_EQ(ui().GetAllPanelList(), (std::vector<IUIPanelBehaviour*>{first, third}));
    // A panel a caller took off the list still closes.
    ui().GetAllPanelList().erase(ui().GetAllPanelList().begin());
    // The erase above has already removed the first panel from the list, so its Close has to work
    // without finding itself there. The Ref is taken before Close because the object is gone after
    // the Frame.
    Engine::Ref<Engine::Entity> firstRoot(&first->GetEntity());
    first->Close();
    Frame();
    EXPECT_TRUE(firstRoot.Empty());
    EXPECT_EQ(ui().GetAllPanelList(), (std::vector<IUIPanelBehaviour*>{third}));
}

TEST_F(UIManagerTest, CloseWithoutEffectsDestroysThisFrameAndReportsTheResult) {
    std::any reported;
    int calls = 0;
    // Copies the result into `reported`, so it can be examined after the panel is destroyed.
    RecordingPanel* panel = Open("Test/Panel", PanelMaskMode::Block, [&](const std::any& result) {
        reported = result;
        ++calls;
    });
    Engine::Ref<Engine::Entity> root(&panel->GetEntity());
    Engine::Ref<Engine::Entity> mask(panel->mask());
    // Must come before Close, which hands the result to the callback.
    panel->Result(std::string("Yes"));
    panel->Close();
    panel->Close();  // a second close (a second mask click) changes nothing
    // No frame has run yet, so without hide effects the callback runs inside Close itself. The
    // object goes only in the Frame below, which is why the second Close could still use the
    // pointer.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::any_cast<std::string>(reported), "Yes");
    Frame();
    EXPECT_TRUE(root.Empty());
    EXPECT_TRUE(mask.Empty());
}

// Fade 0.3 s and scale 0.5 s: the panel goes, and the callback runs, in the
// frame the scale completes (30 frames of 1/60 s), not when the fade does.
TEST_F(UIManagerTest, CloseWaitsForTheLongestHideEffect) {
    int calls = 0;
    RecordingPanel* panel = Open("Test/TwoEffects", PanelMaskMode::None, [&](const std::any&) { ++calls; });
    Engine::Ref<Engine::Entity> root(&panel->GetEntity());
    Frames(40);  // let the show effects finish
    panel->Close();
    EXPECT_TRUE(ui().GetAllPanelList().empty()) << "a closing panel is no longer open";

    // 29 frames are about 0.483 s. The 0.3 s fade ended at frame 18, so a close tied to the fade
    // would already have called back here. The next frame reaches 0.5 s.
    Frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(root.Empty());
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(root.Empty());
    // Extra frames after the end, to catch a callback that runs a second time.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIManagerTest, WaitCloseEndsInTheFrameAfterClose) {
    RecordingPanel* panel = Open("Test/TwoEffects");
    bool resumed = false;
    // The coroutine reads its captures through the lambda object, so `waiter` must be a named
    // local that outlives it. A temporary lambda would leave `resumed` dangling after the first
    // suspension.
    auto waiter = [&](Engine::RoutineHandle wait) -> Engine::Routine {
        co_await Engine::Wait::Finished(wait);
        resumed = true;
    };
    Vantor::GI::CoroutineMgr()->StartCoroutine(waiter(panel->WaitClose()));
    // With the panel open the wait must hold, so a waiter that resumes at once fails here.
    Frames(3);
    EXPECT_FALSE(resumed);
    panel->Close();
    Frames(2);
    EXPECT_TRUE(resumed) << "the wait ends long before the 0.5 s hide effect";
}

TEST_F(UIManagerTest, TemplateWithoutPanelGetsAPlainOne) {
    // Test/Bare has only a name and a rect and no panel component, so Create has to add one. The
    // panel is then listed like any other.
    IUIPanelBehaviour* panel = ui().Create("Test/Bare");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<Vantor::UIPanelBehaviour*>(panel), nullptr);
    EXPECT_EQ(ui().GetAllPanelList().size(), 1u);
}

TEST_F(UIManagerTest, BrokenRequestsGiveNoPanelAndAnErrorLine) {
    EXPECT_EQ(ui().Create("Test/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Test/Missing"));
    // The template exists, so only the mask mode can be at fault: 7 is not a mode the manager
    // knows. The empty list below shows that this request left no half-made panel behind.
    EXPECT_EQ(ui().Create("Test/Panel", {}, static_cast<PanelMaskMode>(7), {}), nullptr);
    EXPECT_TRUE(log.Contains("unknown mask mode 7"));
    EXPECT_TRUE(ui().GetAllPanelList().empty());
}

TEST_F(UIManagerTest, SceneWithoutUICanvasIsReported) {
    // Has to be the immediate form, so that the canvas is already gone when InitCanvas looks for
    // it.
    Engine::Entity::DestroyImmediate(Engine::Entity::Find("UICanvas"));
    // The fixture has already run InitCanvas once. Clearing the log ties the line found below to
    // the second run.
    log.Clear();
    ui().InitCanvas();
    EXPECT_TRUE(log.Contains("this scene mast contains 'Canvas"));
    EXPECT_EQ(ui().Create("Test/Panel"), nullptr);
    ASSERT_NE(ui().AlertCanvas(), nullptr) << "the alert canvas outlives the scene's canvases";
    EXPECT_EQ(ui().AlertCanvas()->SortingOrder(), 99);
    EXPECT_EQ(ui().AlertCanvas()->RenderMode(), Engine::Canvas::Mode::ScreenOverlay);
}

}  // namespace

namespace {

class BackKeyTest : public UiTest::UiFixture {};

// The back key presses the top panel's close button, and never closes a
// panel that has none.
TEST_F(BackKeyTest, PressesTheTopPanelsCloseButtonOnly) {
    // This panel has a child named "closeBtn", while the button in Test/Panel is named "btn" and
    // does not count as a close button. The file must be written before Create loads it.
    TestSupport::WriteFile(folder / "Resources/Test/Closable.json", R"({"name": "Closable", "rect": {"size": [600, 600]},
        "components": [{"type": "Image"}, {"type": "RecordingPanel"}],
        "children": [{"name": "closeBtn", "rect": {"size": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    Vantor::IUIPanelBehaviour* closable = ui().Create("Test/Closable", {}, Vantor::PanelMaskMode::None, nullptr, nullptr);
    ASSERT_NE(closable, nullptr);
    int pressed = 0;
    closable->PanelObject().FindChild("closeBtn")->GetComponent<Engine::Button>()->AddListener([&] { ++pressed; });
    Vantor::IUIPanelBehaviour* bare = ui().Create("Test/Panel", {}, Vantor::PanelMaskMode::None, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);

    // The search stops at the top panel. It does not go on to the closable panel below, whose
    // count stays 0.
    EXPECT_FALSE(ui().PressTopCloseButton());  // the top panel has no close button
    EXPECT_EQ(pressed, 0);
    // The panel is hidden, not closed, so it is still there but is passed over when the top panel
    // is chosen.
    bare->PanelObject().SetActive(false);  // hidden: the next one down is the top
    EXPECT_TRUE(ui().PressTopCloseButton());
    EXPECT_EQ(pressed, 1);
}

}  // namespace
