#pragma once
// An on/off control. A click flips it; in a group that does not allow
// switching off, the toggle that is on stays on until another turns on. The
// optional check-mark child (by path, "Checkmark" by default) is shown
// exactly while the toggle is on.

#include <functional>
#include <string>

#include "engine/core/EngineObject.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changed.
    void IsOn(bool on);
    // Sets the state without telling anyone (restoring saved settings).
    void SetIsOnWithoutNotify(bool on);

    // Joins a group (nullptr leaves it); joining while on turns the others off.
    void Group(ToggleGroup* group);
    ToggleGroup* Group() const;

    // Listeners get the new state.
    Listeners<bool>& OnValueChanged() { return onValueChanged_; }

    const std::string& CheckmarkPath() const { return checkmarkPath_; }
    void CheckmarkPath(std::string path);

    void OnPointerClick(const PointerEvent& event) override;
    void SerializeFields(Fields& fields) override;

protected:
    void OnEnable() override { ShowState(); }
    void OnDestroy() override { Group(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    std::string checkmarkPath_ = "Checkmark";
    Listeners<bool> onValueChanged_;
};

}  // namespace Engine
