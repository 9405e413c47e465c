#include "game/machine/MachineState_Normal.h"

#include "game/data/DataManager.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Extend.h"

void MachineState_Normal::Init() {
    if (ctrl->line) ctrl->line->AnchoredPosition({0, -190});
    ctrl->SetMinerAnimation("Standby");
    if (ctrl->AnimIsPlaying()) return;
    if (DataManager::Instance().Level() == 1) {
        // The tutorial's single swing is over: from now on it swings for good.
        ctrl->InitSequence(-1, nullptr);
    } else {
        ctrl->PlayForwardSwingAnim();
    }
}

void MachineState_Normal::OnPointerClick(const Engine::PointerEvent&) {
    if (!ctrl->AnimIsPlaying()) {
        ctrl->PlayForwardSwingAnim();
        return;
    }
    ctrl->PauseSwingAnim();
    MachineCtrl& machine = *ctrl;  // this state ends inside SetState
    machine.SetState<MachineState_Extend>();
    DataManager& data = DataManager::Instance();
    data.HoolCount(data.HoolCount() - 1);
}
