/*
 * Prepares a scene at start-up, then removes its own entity. The logic object is attached first
 * because the routine host created next is handed to it.
 */
#include "framework/GameLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "framework/DefaultLogHelper.h"
#include "framework/GameManager.h"
#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/SceneCoroutineMono.h"

namespace Vantor {

void GameLoader::OnCreate() {
    Engine::Application& app = Engine::Application::Current();
    const std::string sceneName = app.Scenes().ActiveSceneName();
    Engine::Log::Info("[Scene] GameLoader : " + sceneName);

    const SceneLogicClass* cls = SceneController::FindClass(sceneName);
    // A scene name with no registered class gets the uniform logic.
    SceneController::Instance().AttachScene(cls ? *cls : SceneController::Uniform());

    Engine::Entity* coroutineHost = Engine::Entity::Create("SceneCoroutine");
    auto* host = coroutineHost->AddComponent<SceneCoroutineMono>();
    if (BaseScene* scene = SceneController::Instance().CurScene()) scene->SceneCoroutine(host);

    VantorFrameworkLog::SetLogHelper(std::make_shared<DefaultLogHelper>());

    // The loader runs in every scene, but GameManager survives loads, so finding it means both
    // persistent objects were already made.
    if (!Engine::Entity::Find("GameManager")) {
        Engine::Entity* manager = Engine::Entity::Create("GameManager");
        manager->GetTransform().Position({0, 0, 0});
        manager->AddComponent<GameManager>();
        Engine::Entity* audio = Engine::Entity::Create("AudioManager");
        if (auto& install = audioInstaller_()) {
            install(*audio);
        } else {
            // With no installer, no component makes this object persistent, so it is kept here.
            app.Scenes().KeepAcrossLoads(*audio);
        }
    }

    // Comes after the scene line above, which is therefore still logged.
    if (!keepLog_()) Engine::Log::SetEnabled(false);
    app.TargetFrameRate(60);
    Engine::Entity::Destroy(&GetEntity());
}

}  // namespace Vantor
