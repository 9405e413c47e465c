#include "game/hud/GameUICanvas.h"

namespace {
Engine::Ref<GameUICanvas>& CurrentHud() {
    static Engine::Ref<GameUICanvas> hud;
    return hud;
}
bool& DebugShown() {
    static bool shown = false;
    return shown;
}
}  // namespace

GameUICanvas* GameUICanvas::Current() { return CurrentHud().Get(); }
void GameUICanvas::ShowDebugButtons(bool show) { DebugShown() = show; }
void GameUICanvas::PP(int) {}
void GameUICanvas::OnCreate() { CurrentHud() = this; }
void GameUICanvas::Start() {}
void GameUICanvas::OnDestroy() { BaseBehaviour::OnDestroy(); }
