/*
 * Guards access to the managers: Ready checks the thread, then runs the one-time initialisation,
 * and only then is a manager looked up. Two flags track whether that initialisation is done or
 * under way.
 */
#include "framework/GI.h"

#include "engine/core/Application.h"

#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/clown/ClownController.h"
#include "framework/pool/EngineObjectPoolManager.h"
#include "framework/timer/TimerManager.h"

namespace Vantor {
namespace {
bool g_initialized = false;
// Set while the steps run, so an accessor called from inside a hook passes straight through
// instead of starting them again.
bool g_initializing = false;
}  // namespace

void GI::EnsureInitialized() {
    if (g_initialized || g_initializing) return;
    g_initializing = true;
    VantorFrameworkLog::Info("GI Init Start");
    // Reading them brings the scene controller into being.
    (void)SceneController::Instance().CurScene();
    if (configBootstrap_) configBootstrap_();
    if (prefabsLoad_) prefabsLoad_();
    VantorFrameworkLog::Info("GI Init Completed");
    g_initializing = false;
    g_initialized = true;
}

// The hooks stay installed, so the next accessor runs them again.
void GI::ResetInitializationForTests() { g_initialized = false; }

bool GI::OnMainThread() { return Engine::Application::OnMainThread(); }

bool GI::Ready() {
    if (!OnMainThread()) return false;
    EnsureInitialized();
    return true;
}

// Does not go through Ready, so asking for the scene never starts the initialisation.
BaseScene* GI::CurrentScene() { return OnMainThread() ? SceneController::Instance().CurScene() : nullptr; }

ISceneController* GI::SceneCtrl() { return Ready() ? &SceneController::Instance() : nullptr; }
// This and the next two return the current scene under different interfaces, so do not keep the
// pointer across a scene change.
ICoroutineManager* GI::CoroutineMgr() { return Ready() ? SceneController::Instance().CurScene() : nullptr; }
IEventOperation* GI::EventCtrl() { return Ready() ? SceneController::Instance().CurScene() : nullptr; }
ICommandOperation* GI::CmdCtrl() { return Ready() ? SceneController::Instance().CurScene() : nullptr; }
IEngineObjectPoolManager* GI::PoolMgr() { return Ready() ? &EngineObjectPoolManager::Instance() : nullptr; }
ITimerManager* GI::TimerMgr() { return Ready() ? &TimerManager::Instance() : nullptr; }
IClownController* GI::ClownCtrl() { return Ready() ? ClownController::Instance().get() : nullptr; }

}  // namespace Vantor
