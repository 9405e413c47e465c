#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterGame() {
    RegisterDataAndArchive();
    RegisterLevel();
    RegisterMachine();
    RegisterScenesAndHud();
    RegisterPanels();
    RegisterWheel();
    RegisterEffects();
}

}  // namespace GameRegistration
