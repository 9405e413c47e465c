#include "reward/RewardRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "reward/PPCheckOpen.h"

namespace Brisa {

void RegisterRewardComponents() { Engine::ComponentRegistry::Register<PPCheckOpen>("PPCheckOpen"); }

}  // namespace Brisa
