#include "framework/UniformScene.h"

#include "framework/clown/ClownController.h"
#include "framework/pool/EngineObjectPoolManager.h"

namespace Vantor {

void UniformScene::Init() {
    BaseScene::Init();
    if (auto& init = canvasInit_()) init();
    // Being a ticking scene object, it registers with this scene as it is made.
    ClownController::Instance(SceneObject::New<ClownController>());
}

void UniformScene::OnDestroy() {
    EngineObjectPoolManager::Instance().DestroyAllPool();
    ClownController::Instance(nullptr);
    BaseScene::OnDestroy();
}

}  // namespace Vantor
