/*
 * Runs the areas' registrations in one fixed order, data and archive first.
 */
#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterGame() {
    RegisterDataAndArchive();
    RegisterLevel();
    RegisterMachine();
    RegisterScenesAndHud();
    RegisterPanels();
    RegisterEffects();
}

}  // namespace GameRegistration
