#include "game/scene/GameCanvas.h"

#include <string>

#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "engine/media/SkeletonAnimation.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "game/GameSession.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"
#include "game/hud/GameUICanvas.h"
#include "game/level/LevelManager.h"
#include "game/machine/CoinPayout.h"
#include "game/machine/MachineCtrl.h"
#include "ui/manager/UIManager.h"

void GameCanvas::OnCreate() {
    const Engine::Entity& root = GetEntity();
    tempPoolRoot = GameParts::GetTransform(root, "tempPoolRoot");
    Engine::Transform* pool = GameParts::GetTransform(root, "OrePool");
    OrePool = pool ? pool->AsRect() : nullptr;
    levelText = GameParts::Get<Engine::TextLabel>(root, "levelText");
    hookCountText = GameParts::Get<Engine::TextLabel>(root, "hookCountText");
    effectRoot = GameParts::GetTransform(root, "effectRoot");
    skeletonGraphic = GameParts::Get<Engine::SkeletonAnimation>(root, "skeletonGraphic");
    UiCanvas();
    GameSession::gameCanvas(this);
}

Engine::Canvas* GameCanvas::UiCanvas() {
    if (!uiCanvas) {
        Engine::Entity* ui = Engine::Entity::Find(Vantor::UIManager::kMainCanvasName);
        uiCanvas = ui ? ui->GetComponent<Engine::Canvas>() : nullptr;
    }
    return uiCanvas;
}

void GameCanvas::Start() {
    AddEvent<EventConfig::RefreshLevelEvent>(this, &GameCanvas::OnRefreshLevel);
    AddEvent<EventConfig::RefreshHookCountEvent>(this, &GameCanvas::OnRefreshHookCount);
    AddEvent<EventConfig::GameWinEvent>(this, &GameCanvas::OnGameWin);
    EventConfig::RefreshLevelEvent level;
    OnRefreshLevel(level);
    EventConfig::RefreshHookCountEvent hooks;
    OnRefreshHookCount(hooks);
    if (!UiCanvas()) Vantor::VantorFrameworkLog::Error("GameCanvas: the scene has no UICanvas");
}

void GameCanvas::OnDestroy() {
    if (GameSession::gameCanvas() == this) GameSession::gameCanvas(nullptr);
    BaseBehaviour::OnDestroy();
}

bool GameCanvas::IsOnField(Engine::Vec2 screenPixel) const {
    const GameUICanvas* hud = GameUICanvas::Current();
    return !hud || hud->IsOnField(screenPixel);
}

void GameCanvas::OnPointerClick(const Engine::PointerEvent& eventData) {
    // The HUD's pictures take no taps, so a tap on its chrome reaches the
    // field's background under it: only a press and release on the field cast.
    if (!IsOnField(eventData.pressPosition) || !IsOnField(eventData.position)) return;
    // While the level-1 guide is open, its button is the only way to cast.
    if (GameSession::levelManager().panel) return;
    MachineCtrl* machine = MachineCtrl::instance;
    if (machine && machine->CurState()) machine->CurState()->OnPointerClick(eventData);
}

void GameCanvas::OnRefreshLevel(EventConfig::RefreshLevelEvent&) {
    if (levelText) levelText->SetText(std::to_string(DataManager::Instance().Level()));
}

void GameCanvas::OnRefreshHookCount(EventConfig::RefreshHookCountEvent&) {
    if (hookCountText) hookCountText->SetText(std::string(" ").append(std::to_string(DataManager::Instance().HoolCount())));
}

void GameCanvas::OnGameWin(EventConfig::GameWinEvent&) {
    DataManager& data = DataManager::Instance();
    if (data.CurState == CurState::End) return;
    data.CurState = CurState::End;
    // What the level paid is kept even if the process dies before the
    // level-end panel is claimed.
    ArchiveLocalRWTool::AsyncSaveArchive();
    if (data.HoolCount() > 0) {
        Engine::Vec3 at = GetTransform().Position();
        if (hookCountText) {
            const Engine::Entity* sign = hookCountText->GetEntity().Parent();
            at = (sign ? sign->GetTransform() : hookCountText->GetTransform()).Position();
            at.y -= bonusBelowSign / Engine::kWorldUnit;
        }
        // Counted now: the next level's hooks (the panel may be claimed before
        // the fly lands) or hooks bought after the end must not add to it.
        CoinPayout::PayBonus(at, data.HoolCount() * bonusPerHook);
    }
    StartOnceTimer(
        [this](Vantor::ITimer&) {
            Vantor::UIManager::Instance().Create(Vantor::PrefabConfig::SuccessPanel_path, {},
                                                 Vantor::PanelMaskMode::None, UiCanvas(), {});
        },
        1.0f);
}
