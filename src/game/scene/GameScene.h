#pragma once
// The game scene's logic object: it finds the field canvas, makes sure the
// sprite atlases are there, loads the ore and effect templates on a routine
// and then starts the saved level with the music.

#include "engine/core/Routine.h"
#include "framework/UniformScene.h"

class GameScene : public Vantor::UniformScene {
public:
    // The atlases of the bundle "atlas" every game screen draws from.
    static constexpr const char* kAtlasBundle = "atlas";
    static constexpr const char* kAtlases[] = {"Common", "Hud", "Panels", "Effects", "Wheel"};

    explicit GameScene(std::string sceneName = "GameScene") : UniformScene(std::move(sceneName)) {}

    // Base set-up, the field canvas, the atlases, then the loading routine.
    void Init() override;

protected:
    void OnDestroy() override;

private:
    Engine::Routine LoadTemplates();
    // The templates are in: music and the saved level.
    void OnLoaded();
};
