#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"

namespace Vantor {

// Turns the object it is added to into a portrait game canvas: camera mode,
// UI layer, sorting by name ("AlertCanvas" 99, "MainCanvas" 9), a scaler for
// 1080 × 2340 that follows the screen height, and kept across scene loads.
class CanvasManager : public Engine::Component {
public:
    // The layer of UI objects.
    static constexpr int kUILayer = 5;

    // Renders the canvas through `camera`, or the scene's main camera when it
    // is nullptr. Our renderer draws every camera canvas through the one scene
    // view, so only the choice is kept; the render mode is left as it is (an
    // overlay canvas ignores its camera).
    void SetCamera(Engine::Entity* camera);
    // The camera chosen last, or nullptr for the scene's main camera.
    Engine::Entity* Camera() const { return camera_.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Entity> camera_;
};

}  // namespace Vantor
