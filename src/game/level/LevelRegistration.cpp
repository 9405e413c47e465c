#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterLevel() {}

}  // namespace GameRegistration
