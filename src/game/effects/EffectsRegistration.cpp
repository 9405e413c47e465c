#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterEffects() {}

}  // namespace GameRegistration
