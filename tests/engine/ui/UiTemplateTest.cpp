// UI components in JSON templates: every registered type reads its values,
// writes them back unchanged, and a bad value is logged and skipped.

#include "UiTestSupport.h"
#include "engine/core/EntitySerializer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EntryField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Loads UI components from JSON templates through EntitySerializer, checks the values they end up
// with, and writes them out again. One large template covers good values and the round trip, and a
// small one covers values that are unknown, malformed or out of range. The log kept by the fixture
// shows whether a field was complained about. The last test leaves templates aside and runs tweens
// on UI values, including what happens to them when they are killed or their entity is destroyed.
class UiTemplateTest : public UiFixture {};

// Three values are meant to change on loading: the slider's 3.6, the e-mail text with two @ signs
// and the five-digit age. Parts such as "Fill", "Content" and "On" name children that the template
// does not have, and loading must accept that without a warning.
const char* kPanel = R"({
  "name": "SettingPanel",
  "components": [
    {"type": "Canvas", "renderMode": "screenOverlay", "sortingOrder": 99, "overrideSorting": true},
    {"type": "CanvasScaler", "referenceResolution": [1080, 2340], "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false, "interactable": false},
    {"type": "ClickTrigger"}
  ],
  "children": [
    {"name": "bg", "rect": {"size": [900, 1200]}, "components": [
      {"type": "Image", "sprite": "panel_bg", "color": "#ffffff80", "raycastTarget": false, "preserveAspect": true,
       "fillMethod": "radial360", "fillOrigin": "Top", "fillClockwise": false, "fillAmount": 0.25},
      {"type": "RectMask"}]},
    {"name": "title", "rect": {}, "components": [
      {"type": "StyledText", "text": "Settings", "font": "FZHPJW", "fontSize": 60, "alignment": "topCenter",
       "fontStyle": "bold", "color": "#fbe448", "lineSpacing": 1.2, "wrap": false, "characterSpacing": 2,
       "raycastTarget": true}]},
    {"name": "tip", "rect": {}, "components": [
      {"type": "Text", "text": "<color=#ff0000>x</color>", "richText": false, "alignment": "bottomRight"}]},
    {"name": "closeBtn", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "toggles", "rect": {}, "components": [{"type": "ToggleGroup", "allowSwitchOff": true}], "children": [
      {"name": "toggle1", "rect": {}, "components": [{"type": "Toggle", "isOn": true, "checkmark": "On"}]}]},
    {"name": "slider", "rect": {}, "components": [
      {"type": "Slider", "minValue": 0, "maxValue": 5, "wholeNumbers": true, "value": 3.6,
       "direction": "bottomToTop", "fill": "Fill", "handle": ""}]},
    {"name": "rules", "rect": {}, "components": [
      {"type": "ScrollView", "horizontal": true, "vertical": false, "content": "Content", "viewport": ""}]},
    {"name": "mailInput", "rect": {}, "components": [
      {"type": "StyledInputField", "text": "a@b@c", "placeholder": "e-mail", "characterLimit": 40,
       "contentType": "email"}]},
    {"name": "ageInput", "rect": {}, "components": [
      {"type": "InputField", "text": "12345", "characterLimit": 3, "contentType": "integer"}]}
  ]
})";

TEST_F(UiTemplateTest, ComponentsReadAndWriteTheirValues) {
    auto tmpl = EntitySerializer::FromJson(nlohmann::json::parse(kPanel), "Prefabs/Panels/SettingPanel");
    ASSERT_NE(tmpl, nullptr);
    // Checked before the values, since a skipped field could keep a default that happens to equal
    // the expected value.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);

    auto* canvas = tmpl->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), Canvas::Mode::ScreenOverlay);
    EXPECT_EQ(canvas->SortingOrder(), 99);
    EXPECT_TRUE(canvas->OverrideSorting());
    auto* group = tmpl->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());

    auto* bg = tmpl->FindChild("bg")->GetComponent<Image>();
    EXPECT_EQ(bg->SpriteName(), "panel_bg");
    // The last two hex digits are the alpha: 0x80 is 128, about 0.502, so comparing with 0.5 would
    // fail at this tolerance.
    EXPECT_NEAR(bg->Alpha(), 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(bg->RaycastTarget());
    EXPECT_EQ(bg->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_EQ(bg->GetFillOrigin(), Image::FillOrigin::Top);
    EXPECT_FALSE(bg->FillClockwise());
    EXPECT_FLOAT_EQ(bg->FillAmount(), 0.25f);

    auto* title = tmpl->FindChild("title")->GetComponent<StyledText>();
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(title->FontName(), "FZHPJW");
    EXPECT_EQ(title->Alignment(), TextAlign::TopCenter);
    EXPECT_EQ(title->Style(), FontStyle::Bold);
    EXPECT_FLOAT_EQ(title->CharacterSpacing(), 2);
    EXPECT_TRUE(title->RaycastTarget());
    EXPECT_FALSE(tmpl->FindChild("tip")->GetComponent<Text>()->RichTextEnabled());
    EXPECT_FALSE(tmpl->FindChild("closeBtn")->GetComponent<Button>()->Interactable());
    // The path goes down one level for each slash, here to a child of "toggles".
    EXPECT_TRUE(tmpl->FindChild("toggles/toggle1")->GetComponent<Toggle>()->IsOn());
    auto* slider = tmpl->FindChild("slider")->GetComponent<Slider>();
    // 3.6 lies within 0 to 5, so only the rounding changes it, not the range.
    EXPECT_FLOAT_EQ(slider->Value(), 4);  // rounded: whole numbers
    EXPECT_EQ(slider->GetDirection(), Slider::Direction::BottomToTop);
    auto* scroll = tmpl->FindChild("rules")->GetComponent<ScrollView>();
    EXPECT_TRUE(scroll->Horizontal());
    EXPECT_EQ(scroll->ViewportPath(), "");
    auto* mail = tmpl->FindChild("mailInput")->GetComponent<StyledInputField>();
    // The first @ stays and the second is dropped. The character limit of 40 plays no part in
    // this.
    EXPECT_EQ(mail->GetText(), "a@bc");  // a template's text obeys the rules too
    EXPECT_EQ(mail->GetContentType(), EntryField::ContentType::Email);
    // The limit of 3 keeps the leading characters and drops the rest.
    EXPECT_EQ(tmpl->FindChild("ageInput")->GetComponent<InputField>()->GetText(), "123");

    // Written out and read back, nothing changes.
    const nlohmann::json once = EntitySerializer::ToJson(*tmpl);
    // The comparison is between two written forms, not with kPanel, because loading has already
    // changed some of its values, such as 3.6 to 4.
    auto copy = EntitySerializer::FromJson(once, "copy");
    EXPECT_EQ(EntitySerializer::ToJson(*copy), once);
    // Pins the alignment to its name, and the title to its place as second child. A round trip
    // alone would also pass if the alignment were written as a number.
    EXPECT_EQ(once["children"][1]["components"][0]["alignment"], "topCenter");
}

TEST_F(UiTemplateTest, BadValuesAreLoggedAndSkipped) {
    auto tmpl = EntitySerializer::FromJson(nlohmann::json::parse(R"({
        "name": "bad", "rect": {}, "components": [
          {"type": "Image", "fillMethod": "spiral", "fillAmount": 9, "color": "blue"},
          {"type": "CanvasScaler", "matchWidthOrHeight": 3, "referenceResolution": [0, 0]}]})"), "bad");
    ASSERT_NE(tmpl, nullptr);
    auto* image = tmpl->GetComponent<Image>();
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::None);
    // A number out of range is brought to the nearest limit: 9 becomes 1, as the 3 for
    // matchWidthOrHeight does below.
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(image->GetColor(), Color::White());
    // The message has to name both the field and the rejected value, so that an author can find
    // the mistake in the template.
    EXPECT_TRUE(log.Contains("field 'fillMethod' ignored: unknown value 'spiral'"));
    EXPECT_TRUE(log.Contains("field 'color' ignored"));
    auto* scaler = tmpl->GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
    // A reference size of zero is not taken over; the scaler has 1080 x 2340 instead.
    EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{1080, 2340}));
}

TEST_F(UiTemplateTest, UiValuesTweenAndDieWithTheirComponent) {
    Entity* root = MakeCanvas("UICanvas");
    auto* image = MakeImage(root, "mask")->GetComponent<Image>();
    auto* group = root->AddComponent<CanvasGroup>();
    // The fill tween starts from the current value, so the image has to be empty first for half
    // the time to mean 0.5.
    image->FillAmount(0);
    Tweens::FillTo(*image, 1, 1).SetEase(Ease::Linear);
    Tweens::FadeTo(*image, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::FadeTo(*group, 0, 1).SetEase(Ease::Linear);
    auto* label = Entity::Create("label", root, true)->AddComponent<Text>();
    // The handle is kept so that the tween can still be asked about after its label is gone.
    Tween colour = Tweens::ColorTo(*label, {1, 0, 0, 1}, 2).SetEase(Ease::Linear);
    // 30 frames are half a second here. With linear easing the one-second tweens are halfway, the
    // half-second fade is done, and the two-second colour is a quarter through, taking green from
    // 1 to 0.75.
    Frames(30);
    EXPECT_NEAR(label->GetColor().g, 0.75f, 1e-4f);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->EffectiveAlpha(), 0, 1e-4f);  // faded out, whatever the group says
    // Only the group's own tween is counted and stopped; the image's fill goes on.
    EXPECT_EQ(Tweens::KillAll(*group), 1);
    Frames(30);
    // A killed tween leaves its value where it was and does not jump to the end.
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->FillAmount(), 1, 1e-4f);

    // Only one of the colour tween's two seconds has passed, so it can be inactive below only
    // because its label was destroyed, not because it finished. The label pointer must not be used
    // from here on.
    Entity::Destroy(&label->GetEntity());
    Frames(1);
    EXPECT_FALSE(colour.IsActive());
}

}  // namespace
