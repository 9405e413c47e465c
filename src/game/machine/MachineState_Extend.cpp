#include "game/machine/MachineState_Extend.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Shrink.h"

void MachineState_Extend::Init() {
    ctrl->SetMinerAnimation("click");
    // The claw feels contacts only while cast, so an ore it already brushed
    // while swinging is still caught when the cast starts.
    if (Engine::BoxCollider* box = ctrl->ClawCollider()) box->Enabled(true);
    ExtendLine();
}

void MachineState_Extend::ExtendLine() {
    tween.Kill();
    if (!ctrl->line) return;
    tween = Engine::Tweens::AnchoredMoveYTo(*ctrl->line, -1350, 0.9f)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { EndExtend(); });
}

void MachineState_Extend::EndExtend() { ctrl->SetState<MachineState_Shrink>(); }

void MachineState_Extend::OnDestory() {
    tween.Kill();
    if (Engine::BoxCollider* box = ctrl->ClawCollider()) box->Enabled(false);
}
