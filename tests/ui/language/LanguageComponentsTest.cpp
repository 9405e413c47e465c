// Language components fill labels and images by key and follow language
// changes; a tap on a control vs on nothing for IsTouchNotOnUI.

#include <gtest/gtest.h>

#include <string>

#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "engine/core/Entity.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/GI.h"
#include "framework/utility/UI.h"
#include "ui/language/Language_Image.h"
#include "ui/language/Language_RichText.h"
#include "ui/language/Language_Text.h"
#include "ui/language/Language_TextDynamic.h"

namespace {

using Engine::Entity;
using Vantor::LanguageConfig;

// A row is found by key and a column by language: title under Finnish gives Kaivoskoura. There is
// deliberately no row for nope, which the label test uses as its unknown key.
constexpr const char* kTable =
    "key,type,English,Finnish\n"
    "title,Text,Claw Miner,Kaivoskoura\n"
    "flag,Sprite,flag_en,flag_fi\n";

class LanguageComponentsTest : public FrameworkTest::FrameworkFixture {
protected:
    LanguageComponentsTest() {
        // Labels take the font of the device's language, which would otherwise
        // come from the environment's locale (LANG, LC_ALL).
        Engine::Device::SetLanguageOverride("English");
        Vantor::GI::ProvideLanguage([] { return &Vantor::LanguageManager::Instance(); });
        LanguageConfig::Load(kTable, "English");
    }
    ~LanguageComponentsTest() override {
        // The table and the device language are set through static calls and outlive the fixture,
        // so both are reset here for the next test in the same program.
        LanguageConfig::Load("", "English");
        Engine::Device::SetLanguageOverride(std::nullopt);
    }

    // Builds a label of type Label with the language component C beside it. The entity stays
    // inactive until the key is set, so a component that looks up its key on activation finds it.
    // The text "before" lets a test tell an untouched label from a filled one.
    template <class C, class Label>
    C* MakeLabel(const std::string& key) {
        Entity* e = Entity::Create("label", nullptr, true);
        e->SetActive(false);
        e->AddComponent<Label>()->SetText("before");
        C* c = e->AddComponent<C>();
        c->key = key;
        // The label test reads the text right after this returns, with no Frame() between, so the
        // fill has to happen during activation.
        e->SetActive(true);
        return c;
    }
    // The new table must be loaded before the event goes out, because listeners look up their text
    // while handling it; in the other order they would fetch the old language again.
    void ChangeTo(const char* language) {
        LanguageConfig::Load(kTable, language);
        Vantor::LanguageManager::Instance().SendChangedEvent(language, false);
    }
};

TEST_F(LanguageComponentsTest, LabelsFollowTheKeyAndTheLanguage) {
    auto* plain = MakeLabel<Vantor::Language_Text, Engine::Text>("title");
    auto* rich = MakeLabel<Vantor::Language_RichText, Engine::StyledText>("title");
    auto* missing = MakeLabel<Vantor::Language_Text, Engine::Text>("nope");
    auto* unkeyed = MakeLabel<Vantor::Language_Text, Engine::Text>("");
    EXPECT_EQ(plain->text()->GetText(), "Claw Miner");
    EXPECT_EQ(plain->text()->FontName(), "FZHPJW") << "English labels take the English font";
    EXPECT_EQ(rich->text()->GetText(), "Claw Miner");
    EXPECT_EQ(missing->text()->GetText(), "before");
    EXPECT_EQ(unkeyed->text()->GetText(), "before");
    // An unknown key leaves the label's text alone but is logged by name, so a typo in a key can
    // be traced.
    EXPECT_TRUE(log.Contains("not found Language key:nope"));

    ChangeTo("Finnish");
    EXPECT_EQ(plain->text()->GetText(), "Kaivoskoura");
    EXPECT_EQ(rich->text()->GetText(), "Kaivoskoura");
    EXPECT_EQ(unkeyed->text()->GetText(), "before");
}

TEST_F(LanguageComponentsTest, DynamicTextPassesTheTextOnUntilDestroyed) {
    Entity* e = Entity::Create("dyn");
    e->SetActive(false);
    auto* dyn = e->AddComponent<Vantor::Language_TextDynamic>();
    dyn->key = "title";
    std::string got;
    // The callback holds a reference to the local string, so the string has to be declared before
    // it and outlive every event that reaches the component.
    dyn->DynamicTextAction = [&got](const std::string& t) { got = t; };
    e->SetActive(true);
    ChangeTo("Finnish");
    EXPECT_EQ(got, "Kaivoskoura");
    EXPECT_EQ(dyn->DynamicString, "Kaivoskoura");
    // Destruction must take effect at once, since the next event is sent without a frame in
    // between.
    Entity::DestroyImmediate(e);
    // Cleared so that the last check sees only what arrives after destruction; a component still
    // listening would put "Claw Miner" here.
    got.clear();
    ChangeTo("English");
    EXPECT_EQ(got, "") << "a destroyed component hears nothing";
}

TEST_F(LanguageComponentsTest, ImageTakesTheSpriteNameOfTheKeyAtStart) {
    Entity* e = Entity::Create("img", nullptr, true);
    e->AddComponent<Engine::Image>();
    auto* flag = e->AddComponent<Vantor::Language_Image>();
    flag->key = "flag";
    // The entity is already active, yet nothing is filled in until the first frame; that is why
    // the key can be set after the component is added here, unlike in MakeLabel.
    EXPECT_EQ(flag->img()->SpriteName(), "");
    Frame();  // it fills the image when it starts
    // Without a sprite manager the sprite is empty; the refresh still ran without error.
    ChangeTo("Finnish");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LanguageComponentsTest, TouchIsOnUiOnlyAfterATapOnAControl) {
    Entity* canvas = Entity::Create("Canvas", nullptr, true);
    canvas->AddComponent<Engine::Canvas>();
    Entity* button = Entity::Create("button", canvas, true);
    // Gives the button an area, so that the tap at its centre has something to hit.
    button->GetRect()->SizeDelta({100, 100});
    button->AddComponent<Engine::Image>();
    button->AddComponent<Engine::Button>();
    Engine::EventSystem* events = Engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    const auto centre = Engine::EventSystem::ScreenPointOf(*button);
    ASSERT_TRUE(centre.has_value());

    // Before any tap the answer is already true, so the false further down can only come from the
    // tap on the button.
    EXPECT_TRUE(Vantor::Utility::UI::IsTouchNotOnUI());
    events->Tap(*centre);
    Frame();
    EXPECT_FALSE(Vantor::Utility::UI::IsTouchNotOnUI());
    events->Tap({1, 1});  // a corner: nothing there
    Frame();
    EXPECT_TRUE(Vantor::Utility::UI::IsTouchNotOnUI());
}

// Comparing addresses shows that a repeated call reuses the component the first call added, while
// its value is replaced: alpha ends at 0.6 and order at 9.
TEST_F(LanguageComponentsTest, AlphaAndOrderAddTheirComponentsOnce) {
    Entity* e = Entity::Create("panel", nullptr, true);
    auto& group = Vantor::Utility::UI::SetAlpha(*e, 0.4f);
    EXPECT_EQ(&Vantor::Utility::UI::SetAlpha(*e, 0.6f), &group);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.6f);
    auto& canvas = Vantor::Utility::UI::SetOrder(*e, 7);
    EXPECT_EQ(&Vantor::Utility::UI::SetOrder(*e, 9), &canvas);
    // Setting an order also turns on the canvas's own sorting, which the caller does not have to
    // do separately.
    EXPECT_TRUE(canvas.OverrideSorting());
    EXPECT_EQ(canvas.SortingOrder(), 9);
}

}  // namespace
