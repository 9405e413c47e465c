#pragma once
// Makes its toggles exclusive: turning one on turns the others off. With
// allowSwitchOff the one that is on may also be turned off, leaving none.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void AllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // The members still alive, in joining order.
    std::vector<Toggle*> Toggles() const;
    // The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every member off (only with allowSwitchOff).
    void SetAllTogglesOff();

    void SerializeFields(Fields& fields) override;

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // `toggle` turned on: the others go off, each telling its listeners.
    void TurnOthersOff(Toggle& toggle, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
