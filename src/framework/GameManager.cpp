#include "framework/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/storage/Prefs.h"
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

// Both directions save: the pause flag is not looked at. The preferences
// store is written at once, on this thread: after a pause the system may
// kill the process without a further word.
void GameManager::OnAppPause(bool) {
    Engine::Prefs::SaveShared();
    if (IArchive* a = Archive()) a->AsyncSaveArchive();
}

void GameManager::OnAppQuit() {
    Engine::Prefs::SaveShared();
    if (IArchive* a = Archive()) a->AsyncSaveArchive();
}

}  // namespace Vantor
