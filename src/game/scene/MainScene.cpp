/*
 * Starts a routine after the base set-up that loads the two atlases the menu needs and then calls
 * OnLoaded.
 */
#include "game/scene/MainScene.h"

#include <exception>
#include <string>

#include "config/assets/SpriteManager.h"
#include "framework/VantorFrameworkLog.h"

void MainScene::Init() {
    UniformScene::Init();
    StartCoroutine(LoadAtlases());
}

Engine::Routine MainScene::LoadAtlases() {
    // The menu's logo and play button are drawn from the HUD's atlas.
    for (const char* atlas : {"Common", "Hud"}) {
        // A failed atlas is logged and the loop goes on, so OnLoaded is still reached.
        try {
            Vantor::SpriteManager::Instance().LoadAtlas("atlas", atlas);
        } catch (const std::exception& e) {
            Vantor::VantorFrameworkLog::Error(std::string("MainScene: no atlas ") + atlas + ": " + e.what());
        }
    }
    OnLoaded();
    co_return;
}

void MainScene::OnDestroy() { UniformScene::OnDestroy(); }
