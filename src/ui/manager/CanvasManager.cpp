/*
 * Configures the entity once, in OnCreate, reusing a Canvas or CanvasScaler that is already there
 * and adding whichever is missing.
 */
#include "ui/manager/CanvasManager.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Vantor {

void CanvasManager::OnCreate() {
    Engine::Entity& entity = GetEntity();
    auto* canvas = entity.GetComponent<Engine::Canvas>();
    if (!canvas) canvas = entity.AddComponent<Engine::Canvas>();
    canvas->RenderMode(Engine::Canvas::Mode::ScreenCamera);
    entity.Layer(kUILayer);
    // Canvases with other names keep the sorting order they had.
    if (entity.Name() == "AlertCanvas") canvas->SortingOrder(99);
    else if (entity.Name() == "MainCanvas") canvas->SortingOrder(9);

    auto* scaler = entity.GetComponent<Engine::CanvasScaler>();
    if (!scaler) scaler = entity.AddComponent<Engine::CanvasScaler>();
    scaler->ReferenceResolution({1080, 2340});
    // At 1 the scale follows height alone: a screen 1170 high gives 1170 / 2340 = 0.5, whatever
    // its width.
    scaler->MatchWidthOrHeight(1);
    scaler->Apply();
    // Every enabled canvas takes taps through the event system; no separate
    // raycaster component is needed.
    if (auto* app = Engine::Application::TryCurrent(); app && entity.Parent() == nullptr) {
        // Reached for root entities only; a child shares the lifetime of its parent.
        app->Scenes().KeepAcrossLoads(entity);
    }
}

void CanvasManager::SetCamera(Engine::Entity* camera) { camera_ = camera; }

}  // namespace Vantor
