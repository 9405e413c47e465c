#pragma once
// The settings: music, sound effects and vibration switches. Each toggle
// writes its switch at once (the switches keep themselves in the settings
// file, so they survive restarts) and slides its knob through its animator's
// "IsOn" parameter.

#include <any>

#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/manager/UIPanelBehaviour.h"

class SettingPanel : public Vantor::UIPanelBehaviour {
public:
    // The template path of the HUD's settings button.
    static constexpr const char* kPath = "Prefabs/Panels/SettingPanel";
    // The animator parameter that slides a knob.
    static constexpr const char* kIsOn = "IsOn";

    Engine::Button* closeBtn = nullptr;
    // Music, sound effects, vibration.
    Engine::Toggle* toggle1 = nullptr;
    Engine::Toggle* toggle2 = nullptr;
    Engine::Toggle* toggle3 = nullptr;
    // The knobs' switch animations of the three toggles.
    Engine::Animator* animator1 = nullptr;
    Engine::Animator* animator2 = nullptr;
    Engine::Animator* animator3 = nullptr;

    // The toggles' change handlers.
    void OnToggle1(bool value);
    void OnToggle2(bool value);
    void OnToggle3(bool value);
    // The close button: the click sound, then close.
    void OnCloseBtn();

protected:
    // Binds and sets everything when the panel is made, before Init.
    void OnCreate() override;
};
