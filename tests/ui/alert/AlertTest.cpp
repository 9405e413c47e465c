// Toasts (their lifetime and backdrop width) and the confirmation dialog's
// buttons, on the real framework templates.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "manager/UiTestSupport.h"
#include "ui/alert/Alert.h"
#include "ui/alert/AlertManager.h"
#include "ui/alert/AlertOK.h"

namespace {

using Vantor::Alert;
using Vantor::AlertManager;

// Shows toasts and dialogs through the AlertManager singleton and checks their texts, sizes and
// timing by stepping whole frames. A toast leaves in two stages: after two seconds it drops out of
// UIManager's panel list, and its entity goes once the fade-out has run, so the tests watch the
// list for the first stage and a Ref for the second. A dialog works alike: a tap starts the
// closing, and the chosen callback runs afterwards. Times are counted at 60 frames a second, so an
// extra Frame() call shifts the timing checks.
class AlertTest : public UiTest::UiFixture {};

TEST(AlertWidth, BackdropFollowsTheMessageBetweenItsBounds) {
    struct Case {
        float preferred, canvasWidth, expected;
    };
    // The expected widths fit max(500, min(preferred, 0.56 × canvasWidth)). On a 1316 canvas the
    // cap is 736.96, so a 2000-wide message gets that; on an 800 canvas the cap is 448, and the
    // minimum of 500 wins over it.
    const Case cases[] = {
        {120, 1080, 500},     // short: the minimum
        {499.9f, 1080, 500},  // just under the minimum
        {560, 1080, 560},     // between: the message's own width
        {2000, 1080, 604.8f}, // long: 56 % of the canvas
        {2000, 1316, 736.96f},
        {2000, 800, 500},     // a cap under the minimum never narrows a long message
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Alert::BackdropWidth(c.preferred, c.canvasWidth), c.expected)
            << c.preferred << " on " << c.canvasWidth;
    }
}

TEST_F(AlertTest, ToastBackdropIsSizedForItsMessage) {
    auto* shortToast = dynamic_cast<Alert*>(AlertManager::Instance().Show("mismatching!"));
    auto* longToast = dynamic_cast<Alert*>(AlertManager::Instance().Show(std::string(120, 'W')));
    // Both casts must succeed before the lines below dereference the toasts.
    ASSERT_TRUE(shortToast && longToast);
    EXPECT_EQ(shortToast->info()->GetText(), "mismatching!");
    EXPECT_FLOAT_EQ(shortToast->bg()->GetRect()->SizeDelta().x, 500);
    // The 540-pixel screen is a 1080-unit canvas.
    EXPECT_FLOAT_EQ(longToast->bg()->GetRect()->SizeDelta().x, 0.56f * 1080);
}

TEST_F(AlertTest, ToastsCloseOnTheirOwnAfterTwoSeconds) {
    // Ref is used instead of a raw pointer because the entity is destroyed during the test;
    // Empty() then reports that, where a plain pointer would dangle.
    Engine::Ref<Engine::Entity> first(&AlertManager::Instance().Show("Submit Fail timeout")->PanelObject());
    Engine::Ref<Engine::Entity> second(&AlertManager::Instance().Show(std::string("later please"))->PanelObject());
    // An empty message still makes a toast, so three panels are expected below.
    auto* notText = dynamic_cast<Alert*>(AlertManager::Instance().Show(std::string()));
    ASSERT_NE(notText, nullptr);
    Engine::Ref<Engine::Entity> third(&notText->PanelObject());
    EXPECT_EQ(first->Parent(), &Vantor::UIManager::Instance().AlertCanvas()->GetEntity());
    EXPECT_EQ(Vantor::UIManager::Instance().GetAllPanelList().size(), 3u);

    Frames(119);  // a frame short of two seconds: the toasts are still up
    EXPECT_FALSE(first.Empty());
    EXPECT_EQ(Vantor::UIManager::Instance().GetAllPanelList().size(), 3u);
    Frame();  // two seconds: the lifetime ends; the 0.3 s fade-out begins
    EXPECT_TRUE(Vantor::UIManager::Instance().GetAllPanelList().empty());
    EXPECT_FALSE(first.Empty());
    // Twenty frames are about 0.33 s, just past the 0.3 s fade.
    Frames(20);
    EXPECT_TRUE(first.Empty());
    EXPECT_TRUE(second.Empty());
    EXPECT_TRUE(third.Empty());
}

// The alert canvas outlives scene changes; so must a toast's lifetime.
TEST_F(AlertTest, AToastShownJustBeforeASceneChangeStillClosesAfterTwoSeconds) {
    app->Scenes().Register("Next", [](Engine::Scene& s) {
        Engine::Entity::CreateIn(s, "Driver")->AddComponent<FrameworkTest::SceneDriver>();
    });
    Engine::Ref<Engine::Entity> toast(&AlertManager::Instance().Show("later please")->PanelObject());
    Frame();  // the toast's first frame
    Vantor::SceneController::Instance().LoadScene("Next");
    Frame();  // the change happens at this frame's end
    // Without this check the test could pass with no scene change at all, and so prove nothing
    // about surviving one.
    ASSERT_EQ(app->Scenes().ActiveSceneName(), "Next");
    // Two frames have run since Show(), so 117 more make 119; the Frame() after the next check is
    // the 120th, which completes the two seconds.
    Frames(117);
    EXPECT_EQ(Vantor::UIManager::Instance().GetAllPanelList().size(), 1u) << "a frame short of two seconds";
    Frame();
    EXPECT_TRUE(Vantor::UIManager::Instance().GetAllPanelList().empty()) << "closing after two seconds";
    Frames(20);
    EXPECT_TRUE(toast.Empty());
}

TEST_F(AlertTest, DialogButtonsCallOnlyTheirOwnCallbackAfterClosing) {
    struct Case {
        const char* name;
        bool twoButtons;
        // A getter rather than a pointer, since the dialog is created later, inside the loop.
        std::function<Engine::Button*(Vantor::AlertOK&)> button;
        int okCalls, cancelCalls;
    };
    const Case cases[] = {
        {"one button, OK", false, [](Vantor::AlertOK& d) { return d.okBtn(); }, 1, 0},
        {"two buttons, OK", true, [](Vantor::AlertOK& d) { return d.okBtn1(); }, 1, 0},
        {"two buttons, Cancel", true, [](Vantor::AlertOK& d) { return d.cancelBtn(); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks hold these counters by reference, so they must have run before the loop
        // body ends; the 30 frames below see to that.
        int okCalls = 0, cancelCalls = 0;
        Vantor::AlertOK* dialog =
            c.twoButtons ? AlertManager::Instance().AlertOkAndCancel(
                               "Cash out now?", [&] { ++okCalls; }, [&] { ++cancelCalls; })
                         : AlertManager::Instance().AlertOK("Saved", [&] { ++okCalls; });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->messageText()->GetText(), c.twoButtons ? "Cash out now?" : "Saved");
        // The one-button layout uses okBtn(); the two-button layout hides it and uses okBtn1()
        // with cancelBtn().
        EXPECT_EQ(dialog->okBtn()->GetEntity().ActiveSelf(), !c.twoButtons);
        EXPECT_EQ(dialog->cancelBtn()->GetEntity().ActiveSelf(), c.twoButtons);

        TapOn(c.button(*dialog)->GetEntity());
        EXPECT_EQ(okCalls + cancelCalls, 0) << "callbacks wait for the closing animation";
        // Half a second, enough for the closing animation to end and the callback to run.
        Frames(30);
        EXPECT_EQ(okCalls, c.okCalls);
        EXPECT_EQ(cancelCalls, c.cancelCalls);
    }
}

}  // namespace
