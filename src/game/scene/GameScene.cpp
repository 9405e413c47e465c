/*
 * Brings up the playing field. Init hands the GameCanvas to GameSession, loads the atlases and
 * starts a routine that loads the templates and then calls OnLoaded for the music and the saved
 * level. A missing canvas or a failed atlas is logged and the set-up goes on.
 */
#include "game/scene/GameScene.h"

#include <exception>
#include <string>

#include "config/assets/SpriteManager.h"
#include "config/audio/IAudioManager.h"
#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/scene/GameCanvas.h"

void GameScene::Init() {
    UniformScene::Init();
    Engine::Entity* canvasObject = Engine::Entity::Find("GameCanvas");
    GameCanvas* canvas = canvasObject ? canvasObject->GetComponent<GameCanvas>() : nullptr;
    if (!canvas) Vantor::VantorFrameworkLog::Error("GameScene: no GameCanvas in the scene");
    GameSession::gameCanvas(canvas);
    // The loading scene normally brought them in already; loading again only
    // returns the cached atlas.
    for (const char* atlas : kAtlases) {
        // Caught per atlas, so one failure does not keep the remaining atlases from being tried.
        try {
            Vantor::SpriteManager::Instance().LoadAtlas(kAtlasBundle, atlas);
        } catch (const std::exception& e) {
            Vantor::VantorFrameworkLog::Error(std::string("GameScene: no atlas ") + atlas + ": " + e.what());
        }
    }
    StartCoroutine(LoadTemplates());
}

// Nothing is awaited here, so the steps run in one go; the templates must come before OnLoaded,
// which sets the level.
Engine::Routine GameScene::LoadTemplates() {
    Vantor::PrefabConfig::InitOrefabs();
    Vantor::PrefabConfig::InitEffectPrefabs();
    OnLoaded();
    co_return;
}

void GameScene::OnLoaded() {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PlayBGM("BGM.mp3", true);
    GameSession::levelManager().SetLevel(DataManager::Instance().Level());
}

void GameScene::OnDestroy() {
    // Leaves GameSession without a pointer to this scene's canvas.
    GameSession::gameCanvas(nullptr);
    UniformScene::OnDestroy();
}
