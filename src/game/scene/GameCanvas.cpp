#include "game/scene/GameCanvas.h"

void GameCanvas::OnPointerClick(const Engine::PointerEvent&) {}
void GameCanvas::OnCreate() {}
void GameCanvas::Start() {}
