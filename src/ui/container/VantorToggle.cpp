/*
 * Puts its own click rule on top of the engine Toggle, which holds the on/off state. A click runs
 * a handler and then writes the state to the Toggle, whose change event comes back to
 * OnValueChange to swap the two child objects. toggle() makes that link on first need.
 */
#include "ui/container/VantorToggle.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {

Engine::Toggle* VantorToggle::toggle() {
    // Returning the known Toggle early keeps the subscription below from being added again on each
    // call.
    if (Engine::Toggle* t = toggle_.Get()) return t;
    Engine::Entity& self = GetEntity();
    Engine::Toggle* t = self.GetComponent<Engine::Toggle>();
    if (!t) return nullptr;
    toggle_ = t;
    // Components are walked in order: meeting this one first means the order is right. A wrong
    // order is only logged, and the subscription still follows.
    for (const auto& c : self.Components()) {
        if (c.get() == this) break;
        if (c.get() == t) {
            VantorFrameworkLog::Error("VantorToggle must come before the Toggle to get its clicks: " + self.Path());
            break;
        }
    }
    valueToken_ = t->OnValueChanged().Add([this](bool flag) { OnValueChange(flag); });
    return t;
}

void VantorToggle::Start() {
    // OnCreate tolerates a missing Toggle; by now it counts as an error.
    if (!toggle()) VantorFrameworkLog::Error("VantorToggle without a Toggle: " + GetEntity().Path());
}

void VantorToggle::OnValueChange(bool flag) {
    Engine::Entity& self = GetEntity();
    if (Engine::Entity* on = self.FindChild(selectRootPath)) on->SetActive(flag);
    if (Engine::Entity* off = self.FindChild(normalRootPath)) off->SetActive(!flag);
    VantorFrameworkLog::Info(std::string("onvaluechange:") + (flag ? "True" : "False"));
}

void VantorToggle::Init(VantorToggleHandler eventHandle1, std::any inf, bool canSwitchOff) {
    OnClickEvent = std::move(eventHandle1);
    inf_ = std::move(inf);
    CanSwitchOff = canSwitchOff;
}

void VantorToggle::Init(VantorToggleHandler eventHandle1, VantorToggleHandler eventHandle2, std::any inf,
                        bool canSwitchOff) {
    Init(std::move(eventHandle1), std::move(inf), canSwitchOff);
    // The shorter overload leaves this handler as it was.
    OnClickWhileIsOnEvent = std::move(eventHandle2);
}

void VantorToggle::SetSelect(bool on) {
    if (Engine::Toggle* t = toggle()) t->IsOn(on);
}

bool VantorToggle::GetCurSelect() const {
    // Reads only the stored reference, so the answer is false until toggle() has found one.
    Engine::Toggle* t = toggle_.Get();
    return t && t->IsOn();
}

void VantorToggle::OnPointerClick(const Engine::PointerEvent&) {
    Engine::Toggle* t = toggle();
    if (!t || !t->IsInteractable()) return;
    if (t->IsOn()) {
        if (!OnClickWhileIsOnEvent) {
            // Switches off when allowed; otherwise writes true and the toggle stays on.
            t->IsOn(!CanSwitchOff);
            return;
        }
        OnClickWhileIsOnEvent(*this);
        SetSelect(true);
        return;
    }
    // The handler runs before the switch, so GetCurSelect() is still false when it starts.
    if (OnClickEvent) OnClickEvent(*this);
    SetSelect(true);
}

void VantorToggle::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("normalRoot", normalRootPath);
    fields("selectRoot", selectRootPath);
    fields("CanSwitchOff", CanSwitchOff);
}

}  // namespace Vantor
