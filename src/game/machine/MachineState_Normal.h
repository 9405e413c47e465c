#pragma once
// Swinging, waiting for a tap: a tap while the swing plays casts the claw and
// spends a hook; a tap while it is paused resumes it.

#include "game/machine/MachineStateBase.h"

class MachineState_Normal : public MachineStateBase {
public:
    explicit MachineState_Normal(MachineCtrl& c) : MachineStateBase(c) {}

    // Line back at rest, the miner standing by, the swing going again.
    void Init() override;
    void OnPointerClick(const Engine::PointerEvent& eventData) override;
    const char* Name() const override { return "MachineState_Normal"; }
};
