/*
 * Keeps an on/off state in step with its checkmark child, its group and its listeners. Clicks and
 * both setters go through Set, which updates them in that order.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::IsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    // The one toggle on in a strict group cannot switch itself off.
    if (!on && isOn_ && group && !group->AllowSwitchOff() && group->ActiveToggle() == this) return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    // Runs before this toggle's own listeners, and passes on whether to notify.
    if (on && group) group->TurnOthersOff(*this, notify);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::Group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->Leave(*this);
    group_ = group;
    if (!group) return;
    group->Join(*this);
    // A toggle that is already on takes over the group it joins, with notification.
    if (isOn_) group->TurnOthersOff(*this, true);
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::CheckmarkPath(std::string path) {
    checkmarkPath_ = std::move(path);
    ShowState();
}

void Toggle::ShowState() {
    // No path means no checkmark; a path that finds no child is ignored.
    if (checkmarkPath_.empty()) return;
    if (Entity* mark = GetEntity().FindChild(checkmarkPath_)) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) IsOn(!isOn_);
}

// Reading fills the fields directly, without going through Set.
void Toggle::SerializeFields(Fields& f) {
    Selectable::SerializeFields(f);
    f("isOn", isOn_);
    f("checkmark", checkmarkPath_);
}

}  // namespace Engine
