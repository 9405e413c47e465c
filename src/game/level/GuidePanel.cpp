/*
 * Runs the tutorial on two flags: canClick says whether a tap may send the claw, and cast_
 * remembers that one did. Init starts with taps off, the level's code allows them through
 * CanClick(true), and the first tap after that puts the machine in its extend state and closes the
 * gate again.
 */
#include "game/level/GuidePanel.h"

#include "engine/tween/TransformTweens.h"
#include "game/GameParts.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Extend.h"

void GuidePanel::OnCreate() {
    guideBtn = GameParts::Get<Engine::Button>(GetEntity(), "guideBtn");
    fingerRoot = GameParts::Find(GetEntity(), "fingerRoot");
    if (!fingerRoot) GameParts::ReportMissing(GetEntity(), "fingerRoot");
    tipBoard = GameParts::Find(GetEntity(), "tipBoard");
    if (!tipBoard) GameParts::ReportMissing(GetEntity(), "tipBoard");
}

void GuidePanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    if (guideBtn) guideBtn->AddListener([this] { OnClickBtnGuide(); });
    CanClick(false);
    ShowTip(false);
    if (fingerRoot) {
        // The finger taps at the field: a short press down and back, forever.
        Engine::Transform& finger = fingerRoot->GetTransform();
        const Engine::Vec3 rest = finger.LocalPosition();
        SetTweenAutoDestory(Engine::Tweens::LocalMoveTo(finger, {rest.x + 20, rest.y - 40, rest.z}, 0.45f)
                                .SetEase(Engine::Ease::InOutQuad)
                                .SetLoops(-1, Engine::LoopType::Yoyo));
    }
}

void GuidePanel::Close() {
    CanClick(false);
    UIPanelBehaviour::Close();
}

void GuidePanel::ShowTip(bool shown) {
    if (tipBoard) tipBoard->SetActive(shown);
}

void GuidePanel::CanClick(bool value) {
    canClick = value;
    // Only opening the gate touches the tip; closing it leaves the board as it is, which lets an
    // early tap's tip stay up.
    if (value) ShowTip(true);
    if (fingerRoot) fingerRoot->SetActive(value);
    if (MachineCtrl* machine = MachineCtrl::instance) {
        if (machine->guideLine) machine->guideLine->GetEntity().SetActive(value);
    }
}

void GuidePanel::OnClickBtnGuide() {
    if (canClick) {
        if (MachineCtrl* machine = MachineCtrl::instance) machine->SetState<MachineState_Extend>();
        cast_ = true;
        // The lesson is learnt: nothing covers the payout and the level end.
        ShowTip(false);
    } else if (!cast_) {
        // After the cast further taps do nothing, so the tip does not return.
        ShowTip(true);
    }
    CanClick(false);
}
