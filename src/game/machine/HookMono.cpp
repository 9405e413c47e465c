#include "game/machine/HookMono.h"

#include <memory>

#include "engine/core/Entity.h"
#include "game/level/OreCtrl.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Extend.h"
#include "game/machine/MachineState_Shrink.h"

void HookMono::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    MachineCtrl* machine = MachineCtrl::instance;
    if (!machine || !dynamic_cast<MachineState_Extend*>(machine->CurState())) return;
    OreView* touched = other.GetEntity().GetComponent<OreView>();
    oreView = touched;
    std::shared_ptr<OreCtrl> ore = touched ? touched->oreCtrl.lock() : nullptr;
    if (!ore) {
        machine->SetState<MachineState_Shrink>();
    } else {
        machine->SetState<MachineState_Shrink>(std::any(ore));
    }
}
