// Toggles, sliders, entry fields and scroll views driven through taps,
// drags and the calls the window makes.

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/EntryField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Plays pointer input and direct setter calls against the controls, then checks their state, their
// notices and the child objects they drive. Pointer calls on the event system only queue, and
// app->Step() delivers them, while setters act at once. Positions are canvas layout units around
// the centre, which Pixel turns into screen pixels. Children such as the check mark or the fill
// are built first and are not passed to the control that is added afterwards. Listeners write to
// local vectors, which keep the order of the notices.
class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, TogglesFlipOnClickAndGroupsKeepOneOn) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* musicObj = MakeImage(root, "toggle1", {0, 0});
    Entity* check = MakeImage(musicObj, "Checkmark", {0, 0}, {50, 50});
    auto* music = musicObj->AddComponent<Toggle>();
    std::vector<bool> changes;
    music->OnValueChanged().Add([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check->ActiveSelf());

    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Only the notice is left out: the check mark still follows, and `changes` stays at two
    // entries.
    music->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->ActiveSelf());
    music->IsOn(true);  // no change, no notice
    EXPECT_EQ(changes.size(), 2u);

    // A group: turning one on turns the other off; the one on stays on.
    auto* group = root->AddComponent<ToggleGroup>();
    Toggle* pages[2];
    std::vector<std::string> notes;
    for (int i = 0; i < 2; ++i) {
        pages[i] = MakeImage(root, "page" + std::to_string(i), {-300.0f + 600 * i, -600})->AddComponent<Toggle>();
        pages[i]->Group(group);
        pages[i]->OnValueChanged().Add([&notes, i](bool on) { notes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    pages[0]->IsOn(true);
    TapAt({300, -600});
    // Page 0 reports that it went off before page 1 reports that it is on.
    EXPECT_EQ(notes, (std::vector<std::string>{"0+", "0-", "1+"}));
    // Page 1 is the one that is on. Neither a tap nor IsOn(false) turns it off until
    // AllowSwitchOff is set; then the same tap does.
    TapAt({300, -600});
    pages[1]->IsOn(false);
    EXPECT_TRUE(pages[1]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), pages[1]);
    group->AllowSwitchOff(true);
    TapAt({300, -600});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SlidersClampRoundAndFollowThePointer) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* bar = MakeImage(root, "slider", {0, 0}, {800, 60});
    // Stretched anchors with a zero size delta make this area as large as the bar. The fill shows
    // the value through its right anchor: 3 in a range of 0 to 5 puts it at 0.6.
    Entity* area = Entity::Create("Fill Area", bar, true);
    area->GetRect()->AnchorMin({0, 0});
    area->GetRect()->AnchorMax({1, 1});
    area->GetRect()->SizeDelta({0, 0});
    Entity* fill = MakeImage(area, "Fill");
    auto* slider = bar->AddComponent<Slider>();
    std::vector<float> values;
    slider->OnValueChanged().Add([&](float v) { values.push_back(v); });

    struct Case { float set; float expected; };
    // The order of the cases matters: NaN is ignored, so its expected 0 is the value that -3 left
    // behind.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-3, 0}, Case{std::nanf(""), 0}}) {
        slider->Value(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
    }
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1, 0}));  // the NaN changed nothing

    slider->Range(0, 5);
    slider->WholeNumbers(true);
    slider->Value(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.6f);
    EXPECT_FLOAT_EQ(fill->GetRect()->AnchorMax().x, 0.6f);

    // A press at three quarters of the bar, then a drag to its left end.
    Events().PointerDown(Pixel({200, 0}));
    // The bar spans x -400 to 400, so x 200 is (200 + 400) / 800 = 0.75 of the range, or 3.75.
    // Stepping here shows that the press alone sets the value, before the drag runs 100 units past
    // the left end and clamps to 0.
    app->Step();
    EXPECT_FLOAT_EQ(slider->Value(), 4);  // 3.75 rounded
    Events().PointerMove(Pixel({-500, 0}));
    Events().PointerUp(Pixel({-500, 0}));
    app->Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_FLOAT_EQ(fill->GetRect()->AnchorMax().x, 0);
}

TEST_F(ControlsTest, EntryFieldsFilterByContentTypeAndLimit) {
    Entity* root = MakeCanvas("UICanvas");
    auto* field = MakeImage(root, "mailInput")->AddComponent<InputField>();
    struct Case {
        EntryField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. Integer keeps a minus sign only in front; Email drops a second
    // @, a repeated or leading dot, and spaces. In the limited case the accented letter takes two
    // bytes, so 5 characters are 6 bytes.
    const Case cases[] = {
        {EntryField::ContentType::Standard, 0, "Hi there\n\t!", "Hi there!"},
        {EntryField::ContentType::Standard, 5, "h\xC3\xA9llo world", "h\xC3\xA9llo"},  // counts characters, not bytes
        {EntryField::ContentType::Integer, 0, "-12a3-4", "-1234"},
        {EntryField::ContentType::Email, 0, "Ann.Lee@@ex..com x", "Ann.Lee@ex.comx"},
        {EntryField::ContentType::Email, 0, ".a@b", "a@b"},
    };
    for (const Case& c : cases) {
        // Without this, the previous case's text would stay in front of the new text and count
        // towards the limit.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->CharacterLimit(c.limit);
        field->InsertText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << c.typed;
    }
    field->SetContentType(EntryField::ContentType::Standard);
    field->CharacterLimit(0);
    field->SetText("ab\xE2\x82\xAC");  // a, b, euro sign
    // Removes a whole character, here the three bytes of the euro sign; dropping one byte would
    // leave broken UTF-8.
    field->Backspace();
    EXPECT_EQ(field->GetText(), "ab");
    field->CharacterLimit(1);
    EXPECT_EQ(field->GetText(), "a");
}

TEST_F(ControlsTest, EntryFieldsShowTheirTextAndEndTheEditOnce) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* obj = MakeImage(root, "mailInput", {0, 0}, {600, 100});
    auto* label = Entity::Create("Text", obj, true)->AddComponent<StyledText>();
    Entity* placeholder = Entity::Create("Placeholder", obj, true);
    auto* hint = placeholder->AddComponent<StyledText>();
    auto* field = obj->AddComponent<StyledInputField>();
    field->Placeholder("Enter your e-mail");
    EXPECT_TRUE(placeholder->ActiveSelf());
    EXPECT_EQ(hint->GetText(), "Enter your e-mail");
    std::vector<std::string> changed, ended;
    field->OnValueChanged().Add([&](const std::string& t) { changed.push_back(t); });
    field->OnEndEdit().Add([&](const std::string& t) { ended.push_back(t); });

    TapAt({0, 0});
    EXPECT_EQ(Events().FocusedField(), field);
    Events().FocusedField()->InsertText("a@b.co");
    EXPECT_EQ(label->GetText(), "a@b.co");
    EXPECT_FALSE(placeholder->ActiveSelf());
    Events().FocusedField()->Submit();
    EXPECT_EQ(Events().FocusedField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"a@b.co"}));

    // Focused again, then a tap elsewhere ends the edit.
    TapAt({0, 0});
    field->Backspace();
    // The field reaches only 50 units up from the centre, so this tap misses it. Losing the focus
    // reports the text just as Submit does, once per edit.
    TapAt({0, 900});
    EXPECT_EQ(ended, (std::vector<std::string>{"a@b.co", "a@b.c"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"a@b.co", "a@b.c"}));

    field->Interactable(false);
    field->InsertText("x");
    EXPECT_EQ(field->GetText(), "a@b.c");
}

TEST_F(ControlsTest, ScrollDragsAreClampedToTheContent) {
    Entity* root = MakeCanvas("UICanvas");
    Entity* view = MakeImage(root, "RulePanel", {0, 0}, {600, 1000});
    Entity* viewport = Entity::Create("Viewport", view, true);
    viewport->GetRect()->AnchorMin({0, 0});
    viewport->GetRect()->AnchorMax({1, 1});
    viewport->GetRect()->SizeDelta({0, 0});
    Entity* content = Entity::Create("Content", viewport, true);
    RectTransform* c = content->GetRect();
    c->AnchorMin({0, 1});  // top-stretched, growing downwards
    c->AnchorMax({1, 1});
    // With the pivot at the top, an anchored y of 0 lines up the top edges of content and
    // viewport, and a larger y moves the content up. 1000 of its 1800 units are visible, so y runs
    // from 0 to 800 and the normalized position is 1 - y / 800.
    c->Pivot({0.5f, 1});
    c->SizeDelta({0, 1800});
    auto* scroll = view->AddComponent<ScrollView>();
    std::vector<float> positions;
    scroll->OnValueChanged().Add([&](Vec2 p) { positions.push_back(p.y); });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top

    // Drag up by 400 layout units: the content follows the finger.
    Events().PointerDown(Pixel({0, 0}));
    Events().PointerMove(Pixel({0, 200}));
    // The content ends up moved by the full 400 from the press point, so the distance it takes to
    // begin a drag is not lost.
    Events().PointerMove(Pixel({0, 400}));
    Events().PointerUp(Pixel({0, 400}));
    app->Step();
    EXPECT_NEAR(c->AnchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);  // 400 of 800 hidden
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.5f, 1e-5f);

    // Far past either end: clamped at the bottom, then at the top.
    Events().PointerDown(Pixel({0, -400}));
    // 1500 units up from y 400 would be 1900, which is cut to 800; the drag goes on although the
    // pointer has left the view.
    Events().PointerMove(Pixel({300, 1100}));
    Events().PointerUp(Pixel({300, 1100}));
    app->Step();
    EXPECT_NEAR(c->AnchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
    EXPECT_NEAR(c->AnchoredPosition().x, 0, 1e-3f);  // the horizontal axis is off
    Events().PointerDown(Pixel({0, 400}));
    Events().PointerMove(Pixel({0, -1100}));
    Events().PointerUp(Pixel({0, -1100}));
    app->Step();
    EXPECT_NEAR(c->AnchoredPosition().y, 0, 1e-3f);

    scroll->VerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(c->AnchoredPosition().y, 600, 1e-3f);
    // Content that fits sits at the top whatever is asked.
    c->SizeDelta({0, 500});
    // 0 asks for the bottom, but 500 units of content in a 1000-unit view leave nothing to scroll,
    // so y goes from 600 back to 0.
    scroll->VerticalNormalizedPosition(0);
    EXPECT_NEAR(c->AnchoredPosition().y, 0, 1e-3f);
}

}  // namespace
