#pragma once
// Registers the claw game with the layers below: its component types (by the
// names content uses), its scene logic classes, its managers in GI and the
// save archive in the game manager. Each area registers its own part.

namespace GameRegistration {

void RegisterGame();

// The areas' parts, in the order RegisterGame calls them.
void RegisterDataAndArchive();
void RegisterLevel();
void RegisterMachine();
void RegisterScenesAndHud();
void RegisterPanels();
void RegisterWheel();
void RegisterEffects();

}  // namespace GameRegistration
