/*
 * Connects the UI layer to the engine and the framework: component types go into the registry by
 * name, the two managers go to GI as callbacks, and the scene start gets a canvas initializer.
 */
#include "ui/manager/UiLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/GI.h"
#include "framework/UniformScene.h"
#include "ui/alert/Alert.h"
#include "ui/alert/AlertManager.h"
#include "ui/alert/AlertOK.h"
#include "ui/effects/UIShowHideBaseEffect.h"
#include "ui/effects/UIShowHideWithFade.h"
#include "ui/effects/UIShowHideWithFly.h"
#include "ui/effects/UIShowHideWithScale.h"
#include "ui/manager/CanvasManager.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIMask.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Vantor {

void RegisterUiLayerComponents() {
    using Engine::ComponentRegistry;
    // The string is what templates look up, so it has to stay the same when the C++ class is
    // renamed.
    ComponentRegistry::Register<UIPanelBehaviour>("UIPanelBehaviour");
    ComponentRegistry::Register<UIMask>("UIMask");
    ComponentRegistry::Register<CanvasManager>("CanvasManager");
    ComponentRegistry::Register<UIShowHideBaseEffect>("UIShowHideBaseEffect");
    ComponentRegistry::Register<UIShowHideWithFade>("UIShowHideWithFade");
    ComponentRegistry::Register<UIShowHideWithFly>("UIShowHideWithFly");
    ComponentRegistry::Register<UIShowHideWithScale>("UIShowHideWithScale");
    ComponentRegistry::Register<Alert>("Alert");
    ComponentRegistry::Register<AlertOK>("AlertOK");
}

void InstallUiLayer() {
    RegisterUiLayerComponents();
    // GI receives a function, not a pointer, so installing the layer does not itself call
    // Instance().
    GI::ProvideUIMgr([]() -> IUIManager* { return &UIManager::Instance(); });
    GI::ProvideAlertMgr([]() -> IAlertManager* { return &AlertManager::Instance(); });
    // The manager is looked up when the initializer runs, not captured here.
    UniformScene::SetCanvasInitializer([] { UIManager::Instance().InitCanvas(); });
}

}  // namespace Vantor
