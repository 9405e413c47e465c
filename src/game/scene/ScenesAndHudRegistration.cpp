#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterScenesAndHud() {}

}  // namespace GameRegistration
