/*
 * Holds the level manager and the canvas reference in function-local statics, each built on first
 * access.
 */
#include "game/GameSession.h"

#include <memory>

#include "game/level/LevelManager.h"
#include "game/scene/GameCanvas.h"

namespace {
std::unique_ptr<LevelManager>& Levels() {
    static std::unique_ptr<LevelManager> m;
    return m;
}
Engine::Ref<GameCanvas>& Canvas() {
    static Engine::Ref<GameCanvas> c;
    return c;
}
}  // namespace

LevelManager& GameSession::levelManager() {
    if (!Levels()) Levels() = std::make_unique<LevelManager>();
    return *Levels();
}

GameCanvas* GameSession::gameCanvas() { return Canvas().Get(); }
void GameSession::gameCanvas(GameCanvas* canvas) { Canvas() = canvas; }
// References from levelManager() dangle after this; the next call there builds a new manager.
void GameSession::ResetForTests() {
    Levels().reset();
    Canvas().Reset();
}
