/*
 * Reels the line back to rest with one linear tween, started by Init and ended by EndShrinkLine,
 * which settles the grabbed ore and switches to MachineState_Normal. Leaving the state runs
 * OnDestory, which clears the ore and tests for the end of the level. The ore held in m_grabOre
 * decides how long the reel-in takes, how high the line goes and whether anything is paid.
 */
#include "game/machine/MachineState_Shrink.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/audio/IAudioManager.h"
#include "config/global/PrefabConfig.h"
#include "config/settings/Visrator.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/events/IEventLoop.h"
#include "framework/utility/Utils.h"
#include "game/GameSession.h"
#include "game/SpecialOrePayout.h"
#include "game/data/DataManager.h"
#include "game/data/EventConfig.h"
#include "game/level/LevelManager.h"
#include "game/level/OreCtrl.h"
#include "game/machine/CoinPayout.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Normal.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "ui/manager/UIManager.h"

namespace {

constexpr float kRestY = -190;
// An empty line overshoots the rest a little; Normal puts it back at once.
constexpr float kEmptyTargetY = -200;
// Layout units between a paid ore's coin blast and the start of its coin fly.
constexpr float kCoinFlyDrop = 5;

}  // namespace

MachineState_Shrink::MachineState_Shrink(MachineCtrl& c, std::any param) : MachineStateBase(c) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so any
    // other parameter means an empty return.
    if (auto* ore = std::any_cast<std::shared_ptr<OreCtrl>>(&param)) m_grabOre = *ore;
}

void MachineState_Shrink::Init() {
    // Off the list before the reel-in, so OnDestory finds the list empty when this was the last
    // ore.
    if (m_grabOre) std::erase(GameSession::levelManager().oreList, m_grabOre);
    ShrinkLine();
}

void MachineState_Shrink::ShrinkLine() {
    tween.Kill();
    if (!ctrl->line) return;
    const Engine::Vec2 at = ctrl->line->AnchoredPosition();
    const float d = std::hypot(at.x, at.y - kRestY);
    const float speed = DataManager::Instance().defaultSpeed;
    float duration = 0;
    float target = kEmptyTargetY;
    OreView* view = m_grabOre ? m_grabOre->view.Get() : nullptr;
    if (m_grabOre) {
        SpecialOrePayout::PlaySound("Catch.mp3");
        Vantor::Visrator::Instance().SetVibrator(1);
        if (view && ctrl->oreHookRoot) {
            view->GetEntity().SetParent(&ctrl->oreHookRoot->GetEntity(), false);
            view->GetTransform().LocalPosition({0, -100 * m_grabOre->data.radius, 0});
        }
        // Distance in hundreds of units over a speed divided by mass + 1: 1000 units at speed 5
        // take 2 s empty and 8 s with a mass of 3.
        duration = (d / 100) / (speed / (m_grabOre->data.mass + 1));
        target = kRestY;
    } else {
        duration = (d / 100) / speed;
    }
    // A speed of zero gives infinity, or NaN when the line is already home, and a negative speed
    // can give a negative time.
    if (!std::isfinite(duration) || duration < 0) {
        Vantor::VantorFrameworkLog::Error("MachineState_Shrink: reel-in speed " + std::to_string(speed) +
                                          " gives no duration; the line comes home at once");
        duration = 0;
    }
    // The callback holds a bare this, so the tween must not outlive the state; OnDestory kills it.
    tween = Engine::Tweens::AnchoredMoveYTo(*ctrl->line, target, duration)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { EndShrinkLine(); });
}

void MachineState_Shrink::EndShrinkLine() {
    // Pay first: SetState ends this state, and OnDestory then clears the ore that Settlement
    // reads.
    if (m_grabOre) Settlement();
    ctrl->SetState<MachineState_Normal>();
}

void MachineState_Shrink::OnDestory() {
    tween.Kill();
    if (m_grabOre) m_grabOre->ClearSelf();
    const DataManager& data = DataManager::Instance();
    if (data.HoolCount() <= 0 || GameSession::levelManager().oreList.empty()) {
        if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<EventConfig::GameWinEvent>();
    }
}

void MachineState_Shrink::Settlement() {
    const OreData& ore = m_grabOre->data;
    // When Pay returns true the ore is settled here; otherwise only types 1 to 7 earn coins.
    if (SpecialOrePayout::Pay(ore.type)) return;
    if (ore.type < 1 || ore.type > 7) return;
    OreView* view = m_grabOre->view.Get();
    const Engine::Vec3 at = view ? view->GetTransform().Position() : ctrl->GetTransform().Position();
    // The coin fly starts a little below the blast, so the two do not cover each other.
    CoinPayout::PayOre(at, ore, kCoinFlyDrop);
    SpecialOrePayout::PlaySound("GetCoin.mp3");
}
