#include "framework/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/SceneController.h"

namespace Vantor {

GameManager::~GameManager() {
    if (m_ins == this) m_ins = nullptr;
}

void GameManager::OnCreate() {
    m_ins = this;
    Engine::Application::Current().Scenes().KeepAcrossLoads(GetEntity());
    m_sceneController = &SceneController::Instance();
    if (IArchive* a = Archive()) a->TryReadArchive();
}

void GameManager::Update() {
    if (BaseScene* scene = m_sceneController ? m_sceneController->CurScene() : nullptr) scene->Update();
}

// Both directions save: the pause flag is not looked at.
void GameManager::OnAppPause(bool) {
    if (IArchive* a = Archive()) a->AsyncSaveArchive();
}

void GameManager::OnAppQuit() {
    if (IArchive* a = Archive()) a->AsyncSaveArchive();
}

}  // namespace Vantor
