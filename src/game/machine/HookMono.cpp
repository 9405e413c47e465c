#include "game/machine/HookMono.h"

#include <algorithm>
#include <memory>

#include "engine/core/Entity.h"
#include "game/GameSession.h"
#include "game/level/LevelManager.h"
#include "game/level/OreCtrl.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Extend.h"
#include "game/machine/MachineState_Shrink.h"

void HookMono::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    MachineCtrl* machine = MachineCtrl::instance;
    if (!machine || !dynamic_cast<MachineState_Extend*>(machine->CurState())) return;
    OreView* touched = other.GetEntity().GetComponent<OreView>();
    std::shared_ptr<OreCtrl> ore = touched ? touched->oreCtrl.lock() : nullptr;
    if (ore) {
        // An ore prop 1 blasted in this frame's input has left the level but
        // stays on the field until the frame ends; the blast pays it, so the
        // claw passes it by.
        const std::vector<std::shared_ptr<OreCtrl>>& onField = GameSession::levelManager().oreList;
        if (std::find(onField.begin(), onField.end(), ore) == onField.end()) return;
    }
    oreView = touched;
    if (!ore) {
        machine->SetState<MachineState_Shrink>();
    } else {
        machine->SetState<MachineState_Shrink>(std::any(ore));
    }
}
