#pragma once
// Base of the controls a press selects (buttons, toggles, sliders, entry
// fields). The event system keeps one selected control: the one pressed
// last, or none after a press on anything else.

#include "engine/core/Component.h"

namespace Engine {

class Selectable : public Component {
public:
    // The control's own switch.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    // Own switch, running, and every CanvasGroup above lets it interact.
    bool IsInteractable() const;
    // Held down by the pointer right now (the renderer tints pressed controls).
    bool Pressed() const { return pressed_; }

    void SerializeFields(Fields& fields) override;

protected:
    friend class EventSystem;
    // The event system made this the selected control, or moved away from it.
    virtual void OnSelected() {}
    virtual void OnDeselected() {}

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace Engine
