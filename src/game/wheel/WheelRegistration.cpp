/*
 * Registers the lucky wheel's panel class as a component under the name "LucklySpinPanel".
 */
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/wheel/LucklySpinPanel.h"

namespace GameRegistration {

void RegisterWheel() { Engine::ComponentRegistry::Register<LucklySpinPanel>("LucklySpinPanel"); }

}  // namespace GameRegistration
