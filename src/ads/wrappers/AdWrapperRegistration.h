#pragma once
// Installs the factory of the three ad wrappers in the reward hub. Called
// once at start-up, before anything touches the hub.

namespace Brisa {

void RegisterAdWrappers();

}  // namespace Brisa
