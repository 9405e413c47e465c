/*
 * Runs the claw's swing, its look and the switch between its states. The swing is a single
 * sequence that InitSequence replaces as a whole and the pause and play calls steer through
 * swingSeq. A state change goes through EndCurrentState and then BeginState; the ended state waits
 * in retired until the next Update, since the change may come from inside one of its own methods.
 */
#include "game/machine/MachineCtrl.h"

#include "config/assets/ISpriteManager.h"
#include "engine/core/Entity.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "framework/GI.h"
#include "game/GameParts.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/scene/GameCanvas.h"

MachineCtrl* MachineCtrl::instance = nullptr;

namespace {

// How far the rope reaches past the claw's attachment point, under the
// pulley, so the one frame it trails the line never shows a gap.
constexpr float kRopeOverlap = 30;

Engine::RectTransform* RectPart(const Engine::Entity& root, std::string_view name) {
    Engine::Entity* e = GameParts::Find(root, name);
    if (!e || !e->GetRect()) GameParts::ReportMissing(root, name);
    return e ? e->GetRect() : nullptr;
}

void SetHookSprite(Engine::Image* image, const char* name) {
    if (!image) return;
    Vantor::ISpriteManager* sprites = Vantor::GI::SpriteMgr();
    std::shared_ptr<Engine::Sprite> sprite = sprites ? sprites->GetSprite(name) : nullptr;
    // Without a loaded atlas the name is kept and resolved when first drawn.
    if (sprite) {
        image->SetSprite(std::move(sprite));
    } else {
        image->SpriteName(name);
    }
}

}  // namespace

void MachineCtrl::OnCreate() {
    instance = this;
    const Engine::Entity& root = GetEntity();
    lineRoot = GameParts::GetTransform(root, "lineRoot");
    line = RectPart(root, "line");
    hook_left = GameParts::Get<Engine::Image>(root, "hook_left");
    hook_right = GameParts::Get<Engine::Image>(root, "hook_right");
    oreHookRoot = GameParts::GetTransform(root, "oreHookRoot");
    guideLine = GameParts::GetTransform(root, "guideLine");
    leftHook = GameParts::Get<Engine::Image>(root, "leftHook");
    rightHook = GameParts::Get<Engine::Image>(root, "rightHook");
    centerHook = GameParts::Get<Engine::Image>(root, "centerHook");
    // The rope is optional, so it is looked up without RectPart's report of a missing part.
    if (Engine::Entity* r = GameParts::Find(root, "rope")) rope = r->GetRect();
    // The claw only feels contacts while it is cast (see MachineState_Extend).
    if (Engine::BoxCollider* box = ClawCollider()) box->Enabled(false);
    // On level 1 swingSeq stays empty until InitSequence is called from elsewhere.
    if (DataManager::Instance().Level() != 1) InitSequence(-1, nullptr);
}

void MachineCtrl::Update() {
    retired.clear();
    // The line's y is negative below the pivot: at -200 the rope's size delta becomes 230 high.
    if (rope && line) rope->SizeDelta({rope->SizeDelta().x, -line->AnchoredPosition().y + kRopeOverlap});
}

void MachineCtrl::OnDestroy() {
    swingSeq.Kill();
    retired.clear();
    curState.reset();
    // Cleared only if it still points here, so a newer claw that has already registered itself is
    // kept.
    if (instance == this) instance = nullptr;
}

void MachineCtrl::InitSequence(int times, std::function<void()> callback) {
    // The old swing ends before the checks below, so an early return leaves no swing at all and
    // the callback is never called.
    swingSeq.Kill();
    swingSeq = Engine::Sequence();
    Engine::TweenManager* tweens = Engine::TweenManager::Current();
    if (!lineRoot || !tweens) return;
    Engine::Sequence seq = tweens->CreateSequence(this);
    // Four legs of 0.9 s make the 3.6 s cycle. It ends at 0, where the next cycle's first leg sets
    // off, so loops join without a jump.
    for (float angle : {-60.f, 0.f, 60.f, 0.f}) {
        seq.Append(Engine::Tweens::LocalRotateTo(*lineRoot, angle, 0.9f, Engine::RotateMode::Shortest)
                       .SetEase(Engine::Ease::Linear));
    }
    seq.SetLoops(times);
    if (callback) seq.OnComplete(std::move(callback));
    swingSeq = seq;
}

void MachineCtrl::PauseSwingAnim() { swingSeq.Pause(); }
void MachineCtrl::PlayForwardSwingAnim() { swingSeq.PlayForward(); }
bool MachineCtrl::AnimIsPlaying() const { return swingSeq.IsActive() && swingSeq.IsPlaying(); }

void MachineCtrl::ChangeHook(bool flag) {
    SetHookSprite(leftHook, flag ? "jz_left" : "jz_gold_left");
    SetHookSprite(rightHook, flag ? "jz_right" : "jz_gold_right");
    SetHookSprite(centerHook, flag ? "handle2" : "handle");
    if (Engine::BoxCollider* box = ClawCollider()) box->EdgeRadius(flag ? 0.3f : 0.5f);
}

// Depends on leftHook, so it finds nothing until OnCreate has bound that part.
Engine::BoxCollider* MachineCtrl::ClawCollider() const {
    if (!leftHook) return nullptr;
    Engine::Entity* claw = leftHook->GetEntity().Parent();
    return claw ? claw->GetComponent<Engine::BoxCollider>() : nullptr;
}

void MachineCtrl::SetMinerAnimation(const char* name) {
    GameCanvas* canvas = GameSession::gameCanvas();
    if (canvas && canvas->skeletonGraphic) canvas->skeletonGraphic->SetAnimation(1, name, true);
}

void MachineCtrl::EndCurrentState() {
    if (!curState) return;
    // Moved out first, so CurState() is already null while OnDestory runs and a state change made
    // from there cannot end the same state twice.
    std::shared_ptr<MachineStateBase> old = std::move(curState);
    old->OnDestory();
    retired.push_back(std::move(old));
}

void MachineCtrl::BeginState(std::shared_ptr<MachineStateBase> state) {
    // Stored before Init, so code that Init calls sees the new state as current. Init may itself
    // switch states: the replaced one moves to retired and stays alive while its Init finishes.
    curState = std::move(state);
    curState->Init();
}
