#pragma once
// The run's state as JSON (--state-out and the script's `state`): the scene,
// the clock, the player's counters, the claw, the ores on the field, the open
// panels, the lucky wheel on view, the reward kit's status, the ads on offer
// and on view and the analytics upload's counts. A member whose owner does
// not exist at that moment is left out; floats are rounded to 3 decimals.

#include <string>

namespace Engine {
class Application;
}

namespace App {

std::string StateJson(Engine::Application& app);

}  // namespace App
