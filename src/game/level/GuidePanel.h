#pragma once
// The level-1 tutorial: a button over the field that sends the claw once the
// demonstration swing has ended, a pointing finger and the tip "Tap to drop
// the claw!" shown while it may. A tap before then shows the tip at once, so
// an eager player learns what to wait for; the tip goes once the cast is made.

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "ui/manager/UIPanelBehaviour.h"

class GuidePanel : public Vantor::UIPanelBehaviour {
public:
    // The button covering the tutorial's tap target.
    Engine::Button* guideBtn = nullptr;
    // The pointing finger's object.
    Engine::Entity* fingerRoot = nullptr;
    // The board with the tip's text.
    Engine::Entity* tipBoard = nullptr;

    // Binds the guide button; the finger stays hidden until CanClick.
    void Init(const std::any& param) override;
    // Hides the finger and the aiming line too, so neither outlives the tutorial.
    void Close() override;

    bool CanClick() const { return canClick; }
    // Stores the value and shows or hides the finger and the claw's guide line.
    void CanClick(bool value);
    // Sends the claw out when allowed (no hook spent); then no more taps.
    // Before then a tap shows the tip (the finger waits for the swing's end).
    void OnClickBtnGuide();
    // Whether the guide cast has been made.
    bool Cast() const { return cast_; }

protected:
    void OnCreate() override;

private:
    void ShowTip(bool shown);

    bool canClick = false;
    bool cast_ = false;
};
