#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Selectable.h"
#include "game/GameParts.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/effects/FlyGift.h"
#include "game/hud/GameUICanvas.h"
#include "game/machine/MachineCtrl.h"
#include "game/panels/PanelCommon.h"
#include "game/wheel/LucklySpinPanel.h"
#include "reward/panels/PPCollectPanel.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace App {
namespace {

// A panel is left alone this long after it appears (its show effect runs and
// a watcher sees it), and the bot waits this long after each of its taps.
constexpr double kPanelSettle = 1.0;
constexpr double kAfterTap = 0.5;
// With nothing in line for this long (two full swings) it casts anyway, so
// a level whose ores are all out of line still ends.
constexpr double kCastAnyway = 7.2;
// Layout units of the line at rest and fully out.
constexpr float kRestLength = 190.f, kFullLength = 1350.f;

Vantor::IUIPanelBehaviour* TopOpenPanel() {
    auto& panels = Vantor::UIManager::Instance().GetAllPanelList();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        auto* panel = dynamic_cast<Vantor::UIPanelBehaviour*>(*it);
        if (panel && !panel->IsClosing()) return panel;
    }
    return nullptr;
}

bool Usable(Engine::Entity* part) {
    if (!part || !part->ActiveInHierarchy()) return false;
    auto* control = part->GetComponent<Engine::Selectable>();
    return !control || control->IsInteractable();
}

}  // namespace

void AutoPlayer::BeforeFrame(Engine::Application& app) {
    const double now = app.GetTime().Now();
    if (now < nextActionAt_) return;
    if (HandleShownAd(now)) return;
    if (HandleTopPanel(now)) return;
    if (TapFlyingGift(now)) return;
    if (UseExtraHooks(now)) return;

    MachineCtrl* machine = MachineCtrl::instance;
    MachineStateBase* state = machine ? machine->CurState() : nullptr;
    const bool ready = state && std::string_view(state->Name()) == "MachineState_Normal" && machine->AnimIsPlaying() &&
                       DataManager::Instance().CurState == CurState::Play && DataManager::Instance().HoolCount() > 0;
    if (!ready) {
        normalSince_ = -1;
        return;
    }
    if (normalSince_ < 0) normalSince_ = now;
    if (ClawPointsAtOre() || now - normalSince_ >= kCastAnyway) {
        host_.TapField();
        ++casts_;
        normalSince_ = -1;
        nextActionAt_ = now + kAfterTap;
    }
}

// A shown video runs to its end; then the bot closes it.
bool AutoPlayer::HandleShownAd(double now) {
    Engine::AdMediation& ads = Engine::AdMediation::Shared();
    if (!ads.ShowingFormat()) return false;
    if (!ads.ShownVideoFinished()) return true;
    Engine::Entity* close = Engine::AdOverlay::CloseButton();
    if (close && !host_.Click(*close)) {
        ++panelTaps_;
        nextActionAt_ = now + kAfterTap;
    }
    return true;
}

bool AutoPlayer::HandleTopPanel(double now) {
    Vantor::IUIPanelBehaviour* panel = TopOpenPanel();
    if (!panel) return false;
    Engine::Entity& object = panel->PanelObject();
    if (seenPanel_.Get() != &object) {
        seenPanel_ = &object;
        panelSeenAt_ = now;
    }
    if (now - panelSeenAt_ < kPanelSettle) return true;

    const std::string& name = object.Name();
    bool tapped = false;
    if (name == "SuccessPanel") {
        tapped = TapPart(object, "freeReceiveBtn");
    } else if (object.GetComponent<Brisa::PPCollectPanel>()) {
        // Collect, with the video when the kit asks for one; once the button
        // is spent the dialog plays on by itself.
        tapped = TapPart(object, "collectBtn");
    } else if (name == "GuidePanel") {
        // The guide takes its tap only once the demonstration swing is over,
        // which is when its finger shows.
        if (Usable(GameParts::Find(object, "fingerRoot"))) tapped = TapPart(object, "guideBtn");
    } else if (auto* wheel = object.GetComponent<LucklySpinPanel>()) {
        tapped = HandleWheel(*wheel);
    } else {
        tapped = TapPart(object, "continueBtn") || TapPart(object, "closeBtn");
    }
    if (tapped) {
        ++panelTaps_;
        nextActionAt_ = now + kAfterTap;
    }
    return true;
}

// One spin per opening of the wheel, when a video is there to pay for it;
// its reward panels are claimed as they come; then the wheel is closed.
bool AutoPlayer::HandleWheel(LucklySpinPanel& wheel) {
    if (wheel.isRotating) return false;
    Engine::Entity& object = wheel.GetEntity();
    if (spunWheel_.Get() != &object && PanelCommon::RewardedAdReady() && TapPart(object, "spin1")) {
        spunWheel_ = &object;
        return true;
    }
    return TapPart(object, "closeBtn");
}

// A gift crossing the field is tapped once: its video, then its cash.
bool AutoPlayer::TapFlyingGift(double now) {
    Engine::Entity* root = GameSession::levelManager().curFlyGift.Get();
    if (!root || root == tappedGift_.Get() || !root->ActiveInHierarchy()) return false;
    FlyGift* gift = root->GetComponent<FlyGift>();
    if (!gift || !gift->gift) return false;
    if (host_.Click(*gift->gift)) return false;  // not on screen yet, or covered
    tappedGift_ = root;
    ++panelTaps_;
    nextActionAt_ = now + kAfterTap;
    return true;
}

// Down to its last two hooks with at least as many ores left, the bot uses
// the extra-hooks prop (once a level): the kit may offer cash for it first.
bool AutoPlayer::UseExtraHooks(double now) {
    DataManager& data = DataManager::Instance();
    GameUICanvas* hud = GameUICanvas::Current();
    if (!hud || !hud->prop4 || hooksLevel_ == data.Level()) return false;
    if (data.CurState != CurState::Play || data.Prop4() <= 0) return false;
    const int hooks = data.HoolCount();
    if (hooks > 2 || GameSession::levelManager().oreList.size() < static_cast<size_t>(std::max(1, hooks))) return false;
    if (host_.Click(hud->prop4->GetEntity())) return false;
    hooksLevel_ = data.Level();
    ++panelTaps_;
    nextActionAt_ = now + kAfterTap;
    return true;
}

bool AutoPlayer::TapPart(Engine::Entity& panel, const char* name) {
    Engine::Entity* part = GameParts::Find(panel, name);
    if (!Usable(part)) return false;
    return !host_.Click(*part).has_value();
}

// The claw's line runs from the pivot through the claw; an ore is in line when
// its centre lies within its radius of that ray, inside the line's reach.
bool AutoPlayer::ClawPointsAtOre() const {
    MachineCtrl* machine = MachineCtrl::instance;
    if (!machine || !machine->lineRoot || !machine->line) return false;
    const Engine::Vec3 pivot = machine->lineRoot->Position();
    const Engine::Vec3 claw = machine->line->Position();
    const float dx = claw.x - pivot.x, dy = claw.y - pivot.y;
    const float length = std::hypot(dx, dy);
    const float restLayout = std::fabs(machine->line->AnchoredPosition().y);
    if (length <= 0 || restLayout <= 0) return false;
    const float perUnit = length / restLayout;  // world units per layout unit
    const float ux = dx / length, uy = dy / length;
    const float reach = (kFullLength - kRestLength) * perUnit + length;
    for (const auto& ore : GameSession::levelManager().oreList) {
        OreView* view = ore ? ore->view.Get() : nullptr;
        if (!view || !view->GetEntity().ActiveInHierarchy()) continue;
        const Engine::Vec3 at = view->GetEntity().GetTransform().Position();
        const float vx = at.x - pivot.x, vy = at.y - pivot.y;
        const float along = vx * ux + vy * uy;
        const float across = std::fabs(vx * uy - vy * ux);
        if (along > 0 && along < reach && across < ore->data.radius * 100.f * perUnit * 0.6f) return true;
    }
    return false;
}

}  // namespace App
