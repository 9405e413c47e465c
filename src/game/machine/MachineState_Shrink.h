#pragma once
// The reel-in: the line comes home, slower the heavier the grabbed ore; the
// ore is paid when the line is home, and leaving the state checks whether
// the level is over.

#include <any>
#include <memory>

#include "engine/tween/Tween.h"
#include "game/machine/MachineStateBase.h"

class OreCtrl;

class MachineState_Shrink : public MachineStateBase {
public:
    // An empty return.
    explicit MachineState_Shrink(MachineCtrl& c) : MachineStateBase(c) {}
    // With the grabbed ore when param holds a std::shared_ptr<OreCtrl>, else empty.
    MachineState_Shrink(MachineCtrl& c, std::any param);

    // Takes the ore off the level's list, then reels in.
    void Init() override;
    // Kills the tween, destroys the grabbed ore's object and sends
    // GameWinEvent when no hook or no ore is left.
    void OnDestory() override;
    const char* Name() const override { return "MachineState_Shrink"; }

    void ShrinkLine();
    // Line home: pays the ore and goes back to swinging.
    void EndShrinkLine();
    // Pays the grabbed ore by its type.
    void Settlement();

    Engine::Tween tween;
    std::shared_ptr<OreCtrl> m_grabOre;
};
