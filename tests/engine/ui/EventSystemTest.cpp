// Delivery of taps and drags to buttons, click triggers and drag handlers,
// and the selected control.

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickTrigger.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Notes every drag notice with the pointer's x in pixels.
class DragProbe : public Component, public IDragHandler {
public:
    std::vector<std::string> notes;
    void OnBeginDrag(const PointerEvent& e) override { notes.push_back("begin " + std::to_string(int(e.position.x))); }
    void OnDrag(const PointerEvent& e) override { notes.push_back("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(const PointerEvent& e) override { notes.push_back("end " + std::to_string(int(e.position.x))); }
};

// Counts Update calls that see a click from the same frame.
class ClickWatcher : public Component {
public:
    int* clicks = nullptr;
    int seenInUpdate = -1;
protected:
    void Update() override { seenInUpdate = *clicks; }
};

class EventSystemTest : public UiFixture {
protected:
    Button* MakeButton(Entity* parent, const std::string& name, Vec2 pos, int* clicks) {
        Entity* e = MakeImage(parent, name, pos);
        auto* button = e->AddComponent<Button>();
        button->AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, TapsReachTheButtonUnderThemInTheNextFrame) {
    Entity* root = MakeCanvas("UICanvas");
    int playClicks = 0, shopClicks = 0;
    Button* play = MakeButton(root, "playBtn", {0, 0}, &playClicks);
    MakeButton(root, "shopBtn", {0, -400}, &shopClicks);
    auto* watcher = root->AddComponent<ClickWatcher>();
    watcher->clicks = &playClicks;
    Frames(1);

    Events().Tap(Pixel({0, 0}));
    EXPECT_EQ(playClicks, 0);  // queued until the frame's input stage
    app->Step();
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(watcher->seenInUpdate, 1);  // input runs before Update
    EXPECT_EQ(shopClicks, 0);

    TapAt({0, -400});
    EXPECT_EQ(shopClicks, 1);
    TapAt({500, 1000});
    EXPECT_EQ(playClicks + shopClicks, 2);

    // Not interactable (itself or through a group): the click is swallowed,
    // also for a click trigger further up.
    int rootClicks = 0;
    root->AddComponent<ClickTrigger>()->AddListener([&](const PointerEvent&) { ++rootClicks; });
    play->Interactable(false);
    TapAt({0, 0});
    play->Interactable(true);
    auto* group = root->AddComponent<CanvasGroup>();
    group->Interactable(false);
    TapAt({0, 0});
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(rootClicks, 0);
    EXPECT_FALSE(play->Click());
    group->Interactable(true);
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(playClicks, 2);
}

TEST_F(EventSystemTest, ListenersAreRemovedByToken) {
    Entity* root = MakeCanvas("UICanvas");
    Button* button = root->AddComponent<Button>();
    std::vector<std::string> calls;
    const int first = button->AddListener([&] { calls.push_back("first"); });
    int second = 0;
    second = button->AddListener([&] {
        calls.push_back("second");
        button->RemoveListener(second);  // removing itself while being called
    });
    button->AddListener([&] { calls.push_back("third"); });
    button->Click();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
    EXPECT_TRUE(button->RemoveListener(first));
    EXPECT_FALSE(button->RemoveListener(first));
    button->RemoveAllListeners();
    EXPECT_EQ(button->ListenerCount(), 0u);
}

TEST_F(EventSystemTest, ClicksGoToTheNearestHandlerAndNeedTheSameOneAtRelease) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* panel = MakeImage(root, "mask", {0, 0}, {1080, 2340});
    std::vector<Entity*> clicked;
    panel->AddComponent<ClickTrigger>()->AddListener([&](const PointerEvent& e) { clicked.push_back(e.hit); });
    Entity* icon = MakeImage(panel, "icon", {300, 0}, {100, 100});  // no handler of its own
    int okClicks = 0;
    MakeButton(panel, "ok", {0, 0}, &okClicks);

    TapAt({300, 0});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], icon);  // the trigger above the hit object got it

    // Pressed on the button, released over the mask: nobody gets a click.
    Events().PointerDown(Pixel({0, 0}));
    Events().PointerUp(Pixel({0, 400}));
    app->Step();
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(clicked.size(), 1u);

    // A move without a drag handler keeps the click (a finger that wobbles).
    Events().PointerDown(Pixel({0, 0}));
    Events().PointerMove(Pixel({60, 0}));
    Events().PointerUp(Pixel({60, 0}));
    app->Step();
    EXPECT_EQ(okClicks, 1);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndCancelTheClick) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* list = MakeImage(root, "list", {0, 0}, {800, 800});
    auto* probe = list->AddComponent<DragProbe>();
    int clicks = 0;
    Entity* row = MakeImage(list, "row", {0, 0}, {400, 100});
    row->AddComponent<Button>()->AddListener([&] { ++clicks; });
    const Vec2 start = Pixel({0, 0});  // 270, 585

    Events().PointerDown(start);
    Events().PointerMove(start + Vec2{6, 0});  // under the 10 px threshold
    Events().PointerUp(start + Vec2{6, 0});
    app->Step();
    EXPECT_TRUE(probe->notes.empty());
    EXPECT_EQ(clicks, 1);

    Events().PointerDown(start);
    Events().PointerMove(start + Vec2{12, 0});
    Events().PointerMove(start + Vec2{40, 0});
    Events().PointerUp(start + Vec2{50, 0});  // a release elsewhere moves first
    app->Step();
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"begin 282", "drag 282", "drag 310", "drag 320", "end 320"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Events().PointerHeld());
}

TEST_F(EventSystemTest, APressSelectsAControlAndATapElsewhereClearsIt) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* field = MakeImage(root, "field", {0, 0}, {1080, 2340});
    int clicks = 0;
    Button* setting = MakeButton(root, "settingBtn", {0, 800}, &clicks);
    EXPECT_EQ(Events().CurrentSelected(), nullptr);

    TapAt({0, 800});
    EXPECT_EQ(Events().CurrentSelected(), setting);
    EXPECT_TRUE(Events().IsPointerOverSelection());

    TapAt({0, 0});  // the play field is no control
    EXPECT_EQ(Events().CurrentSelected(), nullptr);
    EXPECT_FALSE(Events().IsPointerOverSelection());

    TapAt({0, 800});
    field->SetActive(false);
    TapAt({0, 0});  // on nothing at all
    EXPECT_EQ(Events().CurrentSelected(), nullptr);

    // A pressed control that is not interactable is not selected either.
    setting->Interactable(false);
    TapAt({0, 800});
    EXPECT_EQ(Events().CurrentSelected(), nullptr);

    // A selected control that goes away leaves no selection behind.
    setting->Interactable(true);
    TapAt({0, 800});
    Entity::Destroy(&setting->GetEntity());
    Frames(1);
    EXPECT_EQ(Events().CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, EachApplicationGetsItsOwnEventSystem) {
    EventSystem* first = EventSystem::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventSystem::Current(), first);
    Entity* root = MakeCanvas("UICanvas");
    int clicks = 0;
    MakeButton(root, "btn", {0, 0}, &clicks);
    first->Tap(Pixel({0, 0}));

    app.reset();
    app = std::make_unique<Application>();
    EventSystem* second = EventSystem::Current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CurrentSelected(), nullptr);
    app->Step();  // the old queue died with the old application
    EXPECT_EQ(clicks, 0);

    int polled = 0;
    second->SetInputPoller([&] { ++polled; });
    Frames(2);
    EXPECT_EQ(polled, 2);
}

}  // namespace
