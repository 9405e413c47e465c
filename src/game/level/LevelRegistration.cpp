#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/level/GuidePanel.h"
#include "game/level/OreView.h"
#include "game/scene/GameCanvas.h"

namespace GameRegistration {

void RegisterLevel() {
    Engine::ComponentRegistry::Register<OreView>("OreView");
    Engine::ComponentRegistry::Register<GuidePanel>("GuidePanel");
    // The field canvas is part of the level's playing field, so it is named here.
    Engine::ComponentRegistry::Register<GameCanvas>("GameCanvas");
}

}  // namespace GameRegistration
