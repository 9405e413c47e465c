#include "reward/RewardRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "reward/PPCheckOpen.h"
#include "reward/panels/PPCollectPanel.h"

namespace Brisa {

void RegisterRewardComponents() {
    Engine::ComponentRegistry::Register<PPCheckOpen>("PPCheckOpen");
    Engine::ComponentRegistry::Register<PPCollectPanel>("PPCollectPanel");
}

}  // namespace Brisa
