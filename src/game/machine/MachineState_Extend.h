#pragma once
// The claw going out along the swing's angle: full length in 0.9 s, then back
// empty; a contact on the way (HookMono) starts the reel-in instead.

#include "engine/tween/Tween.h"
#include "game/machine/MachineStateBase.h"

class MachineState_Extend : public MachineStateBase {
public:
    explicit MachineState_Extend(MachineCtrl& c) : MachineStateBase(c) {}

    // The miner pulls the lever; the line runs out.
    void Init() override;
    // Stops the line where it is.
    void OnDestory() override;
    const char* Name() const override { return "MachineState_Extend"; }

    // Tweens the line's anchored y to -1350 in 0.9 s, linear.
    void ExtendLine();
    // Full length without a contact: the claw comes back empty.
    void EndExtend();

    Engine::Tween tween;
};
