#include "engine/core/ComponentRegistry.h"
#include "framework/SceneController.h"
#include "game/GameRegistration.h"
#include "game/hud/GameUICanvas.h"
#include "game/hud/WalletReadout.h"
#include "game/scene/GameScene.h"
#include "game/scene/MainCanvas.h"
#include "game/scene/MainScene.h"
#include "reward/PPLoading.h"
#include "reward/PPLoadingPanel.h"

namespace GameRegistration {

void RegisterScenesAndHud() {
    Vantor::SceneController::Register<GameScene>("GameScene");
    Vantor::SceneController::Register<MainScene>("MainScene");
    // The loading scene lives with the reward layer, which knows no game code,
    // so the game registers it.
    Vantor::SceneController::Register<Brisa::PPLoading>(Brisa::PPLoading::kSceneName);
    Engine::ComponentRegistry::Register<GameUICanvas>("GameUICanvas");
    Engine::ComponentRegistry::Register<WalletReadout>("WalletReadout");
    Engine::ComponentRegistry::Register<MainCanvas>("MainCanvas");
    Engine::ComponentRegistry::Register<Brisa::PPLoadingPanel>("PPLoadingPanel");
}

}  // namespace GameRegistration
