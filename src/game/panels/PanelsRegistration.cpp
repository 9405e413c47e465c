#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterPanels() {}

}  // namespace GameRegistration
