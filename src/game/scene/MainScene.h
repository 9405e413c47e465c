#pragma once
// The menu scene's logic object: loads the menu's sprite atlases on a routine.

#include "engine/core/Routine.h"
#include "framework/UniformScene.h"

class MainScene : public Vantor::UniformScene {
public:
    explicit MainScene(std::string sceneName = "MainScene") : UniformScene(std::move(sceneName)) {}

    // Base set-up, then the atlas routine.
    void Init() override;

protected:
    void OnDestroy() override;

private:
    Engine::Routine LoadAtlases();
    // Nothing more to do once the atlases are in.
    void OnLoaded() {}
};
