#include "framework/GI.h"

#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/clown/ClownController.h"
#include "framework/pool/EngineObjectPoolManager.h"
#include "framework/timer/TimerManager.h"

namespace Vantor {
namespace {
bool g_initialized = false;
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

void GI::ResetInitializationForTests() { g_initialized = false; }

BaseScene* GI::CurrentScene() { return SceneController::Instance().CurScene(); }

ISceneController* GI::SceneCtrl() {
    EnsureInitialized();
    return &SceneController::Instance();
}

ICoroutineManager* GI::CoroutineMgr() {
    EnsureInitialized();
    return SceneController::Instance().CurScene();
}

IEventOperation* GI::EventCtrl() {
    EnsureInitialized();
    return SceneController::Instance().CurScene();
}

ICommandOperation* GI::CmdCtrl() {
    EnsureInitialized();
    return SceneController::Instance().CurScene();
}

IEngineObjectPoolManager* GI::PoolMgr() {
    EnsureInitialized();
    return &EngineObjectPoolManager::Instance();
}

ITimerManager* GI::TimerMgr() {
    EnsureInitialized();
    return &TimerManager::Instance();
}

IClownController* GI::ClownCtrl() {
    EnsureInitialized();
    return ClownController::Instance().get();
}

}  // namespace Vantor
