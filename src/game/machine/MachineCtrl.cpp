#include "game/machine/MachineCtrl.h"

MachineCtrl* MachineCtrl::instance = nullptr;

void MachineCtrl::InitSequence(int, std::function<void()>) {}
void MachineCtrl::PauseSwingAnim() {}
void MachineCtrl::PlayForwardSwingAnim() {}
bool MachineCtrl::AnimIsPlaying() const { return false; }
void MachineCtrl::ChangeHook(bool) {}
void MachineCtrl::OnCreate() { instance = this; }
void MachineCtrl::Update() { retired.clear(); }
void MachineCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void MachineCtrl::EndCurrentState() {
    if (!curState) return;
    std::shared_ptr<MachineStateBase> old = std::move(curState);
    old->OnDestory();
    retired.push_back(std::move(old));
}
void MachineCtrl::BeginState(std::shared_ptr<MachineStateBase> state) {
    curState = std::move(state);
    curState->Init();
}
