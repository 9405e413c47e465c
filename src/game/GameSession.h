#pragma once
// The game's members of the game manager: the one level manager (made on
// first use) and the current game scene's canvas. The framework's game
// manager knows nothing of the game, so they live here.

#include "engine/core/EngineObject.h"

class LevelManager;
class GameCanvas;

class GameSession {
public:
    static LevelManager& levelManager();
    // The game scene's field canvas, or nullptr outside the game scene.
    static GameCanvas* gameCanvas();
    static void gameCanvas(GameCanvas* canvas);
    // Drops the level manager (tests start each case from a fresh one).
    static void ResetForTests();
};
