/*
 * Keeps references to the toggles that joined and lets at most one stay on. Queries and bulk
 * changes loop over the copy Toggles() makes, so a listener that joins or leaves meanwhile does
 * not disturb the loop. Join and Leave also drop entries that have gone empty.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Toggle.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    if (!allowSwitchOff_) return;
    for (Toggle* t : Toggles()) t->IsOn(false);
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return r.Empty(); });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Empty() || r.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& toggle, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->IsOn()) {
            // The flag is written directly, not through IsOn, so the check mark must be refreshed
            // here, before the listeners run.
            t->isOn_ = false;
            t->ShowState();
            if (notify) t->onValueChanged_.Invoke(false);
        }
    }
}

void ToggleGroup::SerializeFields(Fields& f) { f("allowSwitchOff", allowSwitchOff_); }

}  // namespace Engine
