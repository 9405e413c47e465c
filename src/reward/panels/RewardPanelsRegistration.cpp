#include "reward/panels/RewardPanelsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "reward/panels/PPCollectPanel.h"

namespace Brisa {

void RegisterRewardPanels() { Engine::ComponentRegistry::Register<PPCollectPanel>("PPCollectPanel"); }

}  // namespace Brisa
