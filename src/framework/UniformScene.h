#pragma once

#include <functional>

#include "framework/scene/BaseScene.h"

namespace Vantor {

// The default scene logic class, and the base of the game's scene classes
// (which call Init first in their Init and OnDestroy last in their OnDestroy).
class UniformScene : public BaseScene {
public:
    explicit UniformScene(std::string sceneName = "UniformScene") : BaseScene(std::move(sceneName)) {}

    // Sets up the scene's canvases (through the UI manager) and a fresh
    // sequencer controller.
    void Init() override;

    // The UI layer installs the canvas set-up (its manager's InitCanvas).
    static void SetCanvasInitializer(std::function<void()> init) { canvasInit_() = std::move(init); }

protected:
    // Destroys every pooled object and drops the sequencer controller.
    void OnDestroy() override;

private:
    static std::function<void()>& canvasInit_() {
        static std::function<void()> f;
        return f;
    }
};

}  // namespace Vantor
