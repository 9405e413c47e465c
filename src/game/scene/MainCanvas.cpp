/*
 * Binds the menu's play button to a load of the game scene; without the button nothing is bound.
 */
#include "game/scene/MainCanvas.h"

#include "framework/SceneController.h"
#include "game/GameParts.h"
#include "game/scene/GameScene.h"

void MainCanvas::OnCreate() {
    playBtn = GameParts::Get<Engine::Button>(GetEntity(), "playBtn");
    if (!playBtn) return;
    playBtn->AddListener([] {
        Vantor::SceneController::Instance().LoadScene(Vantor::SceneLogicClass::Of<GameScene>("GameScene"));
    });
}
