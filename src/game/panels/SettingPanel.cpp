/*
 * Shows the stored music, sound effect and vibration switches as three toggles and writes changes
 * back. OnCreate looks up the widgets, reads the stored values and runs each through its handler;
 * later toggle changes reach the same handlers, which write the switch and set the animator's
 * bool. Widgets and the audio manager are tested for null before use, so a template lacking one
 * still gets the rest.
 */
#include "game/panels/SettingPanel.h"

#include "config/audio/IAudioManager.h"
#include "config/settings/Visrator.h"
#include "engine/core/Entity.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "game/panels/PanelCommon.h"

void SettingPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    closeBtn = GameParts::Get<Engine::Button>(root, "closeBtn");
    toggle1 = GameParts::Get<Engine::Toggle>(root, "toggle1");
    toggle2 = GameParts::Get<Engine::Toggle>(root, "toggle2");
    toggle3 = GameParts::Get<Engine::Toggle>(root, "toggle3");
    animator1 = GameParts::Get<Engine::Animator>(root, "animator1");
    animator2 = GameParts::Get<Engine::Animator>(root, "animator2");
    animator3 = GameParts::Get<Engine::Animator>(root, "animator3");

    // Each listener holds this Ref and tests Get() when it fires, so a call that finds no panel
    // does nothing.
    Engine::Ref<SettingPanel> self(this);
    if (closeBtn) {
        closeBtn->AddListener([self] {
            if (SettingPanel* panel = self.Get()) panel->OnCloseBtn();
        });
    }
    Vantor::IAudioManager* audio = Vantor::GI::AudioMgr();
    if (!audio) Vantor::VantorFrameworkLog::Warning("SettingPanel: no audio manager; the sound switches show on");
    // Without an argument these calls read the switch; with a bool, as in the handlers, they write
    // it. When there is no manager both fall back to true, and the handlers then skip the write.
    const bool music = audio ? audio->OpenBGMAudio() : true;
    const bool effects = audio ? audio->OpenEffectAudio() : true;
    const bool vibration = Vantor::Visrator::Instance().IsOn();

    // The stored values are shown without a change notice, then applied once
    // through the handlers so knobs and switches agree from the start.
    struct Binding {
        Engine::Toggle* toggle;
        bool value;
        void (SettingPanel::*handler)(bool);
    };
    const Binding bindings[] = {{toggle1, music, &SettingPanel::OnToggle1},
                                {toggle2, effects, &SettingPanel::OnToggle2},
                                {toggle3, vibration, &SettingPanel::OnToggle3}};
    for (const Binding& b : bindings) {
        // Only the widget work depends on the toggle; the handler below the block runs either way,
        // so a missing toggle still leaves its animator in the stored position.
        if (b.toggle) {
            b.toggle->SetIsOnWithoutNotify(b.value);
            // The handler is copied into the closure because b refers to a local array that is
            // gone once OnCreate returns.
            b.toggle->OnValueChanged().Add([self, handler = b.handler](bool on) {
                if (SettingPanel* panel = self.Get()) (panel->*handler)(on);
            });
        }
        (this->*b.handler)(b.value);
    }
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
}

void SettingPanel::OnToggle1(bool value) {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->OpenBGMAudio(value);
    if (animator1) animator1->SetBool(kIsOn, value);
}

void SettingPanel::OnToggle2(bool value) {
    if (animator2) animator2->SetBool(kIsOn, value);
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->OpenEffectAudio(value);
}

void SettingPanel::OnToggle3(bool value) {
    if (animator3) animator3->SetBool(kIsOn, value);
    Vantor::Visrator::Instance().IsOn(value);
}

void SettingPanel::OnCloseBtn() {
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
    Close();
}
