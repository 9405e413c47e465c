/*
 * Ties the machine's component classes to text names. The claw's states are not components:
 * MachineCtrl makes and owns them, so they have no entry.
 */
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/machine/HookMono.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MinerFigure.h"

namespace GameRegistration {

void RegisterMachine() {
    Engine::ComponentRegistry::Register<MachineCtrl>("MachineCtrl");
    Engine::ComponentRegistry::Register<HookMono>("HookMono");
    Engine::ComponentRegistry::Register<MinerFigure>("MinerFigure");
}

}  // namespace GameRegistration
