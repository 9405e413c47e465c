#pragma once
// The level-1 tutorial: a button over the field that sends the claw once the
// demonstration swing has ended, and a pointing finger shown while it may.

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "ui/manager/UIPanelBehaviour.h"

class GuidePanel : public Vantor::UIPanelBehaviour {
public:
    // The button covering the tutorial's tap target.
    Engine::Button* guideBtn = nullptr;
    // The pointing finger's object.
    Engine::Entity* fingerRoot = nullptr;

    // Binds the guide button; the finger stays hidden until CanClick.
    void Init(const std::any& param) override;
    // Hides the finger and the aiming line too, so neither outlives the tutorial.
    void Close() override;

    bool CanClick() const { return canClick; }
    // Stores the value and shows or hides the finger and the claw's guide line.
    void CanClick(bool value);
    // Sends the claw out when allowed (no hook spent); then no more taps.
    void OnClickBtnGuide();

protected:
    void OnCreate() override;

private:
    bool canClick = false;
};
