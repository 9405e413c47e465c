#include "game/GameRegistration.h"

namespace GameRegistration {

void RegisterDataAndArchive() {}

}  // namespace GameRegistration
