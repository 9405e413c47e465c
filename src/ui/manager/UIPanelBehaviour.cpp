/*
 * Carries a panel from set-up to removal. Init gathers the effects that Close needs, and InitMask
 * can tie mask clicks to Close. Close delists the panel and starts the effects, then DestaroyPanel
 * removes panel and mask and reports the result. The flags closing_ and destroyed_ make these two
 * steps run once each.
 */
#include "ui/manager/UIPanelBehaviour.h"

#include "engine/ui/ClickTrigger.h"
#include "engine/ui/Image.h"
#include "framework/GI.h"
#include "framework/scene/ICoroutineManager.h"
#include "ui/effects/UIShowHideBaseEffect.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIMask.h"

namespace Vantor {
namespace {

// The routine owns a share of the flag, so it can still read it after the panel is gone.
Engine::Routine WaitWhileRunning(std::shared_ptr<bool> running) {
    while (*running) co_await Engine::Wait::NextFrame();
}

}  // namespace

void UIPanelBehaviour::Init(const std::any&) {
    showHideEffects = GetEntity().GetComponents<UIShowHideBaseEffect>();
}

void UIPanelBehaviour::InitClosedCallback(PanelClosedCallback callback) { m_closedCallback = std::move(callback); }

void UIPanelBehaviour::InitMask(Engine::Entity* mask, bool clickDisappear) {
    mask_ = mask;
    if (!mask || !clickDisappear) return;
    auto* trigger = mask->GetComponent<Engine::ClickTrigger>();
    if (!trigger) trigger = mask->AddComponent<Engine::ClickTrigger>();
    // The listener sits on the mask, a separate entity, so it holds a Ref and checks it instead of
    // keeping a raw pointer.
    Engine::Ref<UIPanelBehaviour> self(this);
    trigger->AddListener([self](const Engine::PointerEvent&) {
        if (UIPanelBehaviour* panel = self.Get()) panel->Close();
    });
}

void UIPanelBehaviour::SetMaskColor(Engine::Color color) {
    if (Engine::Entity* mask = mask_.Get()) {
        if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor(color);
    }
}

void UIPanelBehaviour::FadeInMask(float seconds) {
    if (Engine::Entity* mask = mask_.Get()) {
        if (auto* uiMask = mask->GetComponent<UIMask>()) uiMask->FadeIn(seconds);
    }
}

Engine::RoutineHandle UIPanelBehaviour::WaitClose() {
    *m_routeRunning = true;
    ICoroutineManager* routines = GI::CoroutineMgr();
    return routines ? routines->StartCoroutine(WaitWhileRunning(m_routeRunning)) : Engine::RoutineHandle{};
}

void UIPanelBehaviour::Close() {
    // The mask keeps taking clicks while the hide effects play; a second
    // close must not destroy twice or call the callback twice.
    if (closing_) return;
    closing_ = true;
    *m_routeRunning = false;
    UIManager::Instance().RemovePanel(this);

    if (showHideEffects.empty()) {
        DestaroyPanel();
        return;
    }
    // The strict comparison keeps the first of equals: durations 0.2, 0.5 and 0.5 pick the second
    // effect.
    UIShowHideBaseEffect* longest = showHideEffects.front();
    for (UIShowHideBaseEffect* effect : showHideEffects) {
        if (effect->durationOut > longest->durationOut) longest = effect;
    }
    Engine::Ref<UIPanelBehaviour> self(this);
    for (UIShowHideBaseEffect* effect : showHideEffects) {
        if (effect == longest) {
            effect->CloseWithEffect([self] {
                if (UIPanelBehaviour* panel = self.Get()) panel->DestaroyPanel();
            });
        } else {
            effect->CloseWithEffect({});
        }
    }
}

void UIPanelBehaviour::DestaroyPanel() {
    if (destroyed_) return;
    destroyed_ = true;
    Engine::Entity::Destroy(&GetEntity());
    if (Engine::Entity* mask = mask_.Get()) Engine::Entity::Destroy(mask);
    if (m_closedCallback) {
        // Moved out and cleared before the call, so the callback can install a new one without
        // destroying itself while it runs.
        PanelClosedCallback callback = std::move(m_closedCallback);
        m_closedCallback = nullptr;
        callback(result_);
    }
}

void UIPanelBehaviour::OnDestroy() {
    *m_routeRunning = false;
    // Covers a panel destroyed without Close; after Close it finds nothing to remove. The
    // closed-callback is not called from here.
    UIManager::Instance().RemovePanel(this);
    BaseBehaviour::OnDestroy();
}

}  // namespace Vantor
