#pragma once
// The reward layer's component types, by their type names in templates and
// scenes. Called once at start-up.

namespace Brisa {

void RegisterRewardComponents();

}  // namespace Brisa
