#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterMachine() {}

}  // namespace GameRegistration
