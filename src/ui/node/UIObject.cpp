#include "ui/node/UIObject.h"

#include <typeindex>
#include <typeinfo>

#include "engine/ui/ClickTrigger.h"
#include "engine/ui/Image.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkException.h"
#include "framework/scene/ICoroutineManager.h"
#include "ui/effects/UIShowHideBaseEffect.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIMask.h"
#include "ui/manager/UIPrefabAttribute.h"

namespace Vantor {
namespace {

Engine::Routine WaitWhileRunning(std::shared_ptr<bool> running) {
    while (*running) co_await Engine::Wait::NextFrame();
}

}  // namespace

void UIObject::Init(const std::any& param) {
    UINode::Init(param);
    showHideEffects.clear();
    if (Engine::Entity* self = gameObject()) {
        for (UIShowHideBaseEffect* effect : self->GetComponents<UIShowHideBaseEffect>()) showHideEffects.emplace_back(effect);
    }
}

void UIObject::InitMask(Engine::Entity* mask, bool clickDisappear) {
    mask_ = mask;
    if (!mask || !clickDisappear) return;
    auto* trigger = mask->GetComponent<Engine::ClickTrigger>();
    if (!trigger) trigger = mask->AddComponent<Engine::ClickTrigger>();
    // The mask may be tapped after the node has gone.
    std::weak_ptr<SceneObject> weak = weak_from_this();
    trigger->AddListener([this, weak](const Engine::PointerEvent&) {
        auto alive = weak.lock();
        if (alive && !alive->IsDestroyed()) Close();
    });
}

void UIObject::SetMaskColor(Engine::Color color) {
    if (Engine::Entity* mask = mask_.Get()) {
        if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor(color);
    }
}

void UIObject::FadeInMask(float seconds) {
    if (Engine::Entity* mask = mask_.Get()) {
        if (auto* uiMask = mask->GetComponent<UIMask>()) uiMask->FadeIn(seconds);
    }
}

Engine::RoutineHandle UIObject::WaitClose() {
    *m_routeRunning = true;
    // On the scene's host, not on the node: the node's routines end with it,
    // and the waiter must still see the close.
    ICoroutineManager* routines = GI::CoroutineMgr();
    return routines ? routines->StartCoroutine(WaitWhileRunning(m_routeRunning)) : Engine::RoutineHandle{};
}

void UIObject::Close() {
    if (closing_ || IsDestroyed()) return;
    // Checked before anything changes, so a failed Close leaves the object whole.
    const std::optional<std::string> url = UIPrefabAttribute::Find(std::type_index(typeid(*this)));
    if (!url) {
        throw VantorFrameworkException(std::string("UIObject.Close: ") + typeid(*this).name() +
                                       " names no UIPrefabAttribute and cannot be closed");
    }
    // The manager's map may hold the last owner.
    std::shared_ptr<SceneObject> keepAlive = shared_from_this();
    closing_ = true;
    *m_routeRunning = false;
    if (Engine::Entity* mask = mask_.Get()) Engine::Entity::Destroy(mask);
    mask_ = nullptr;

    IUIManager::NodeMap& nodes = UIManager::Instance().GetAllPanel();
    auto entry = nodes.find(*url);
    // Only this object's own entry: a newer object of the class may hold it.
    if (entry != nodes.end() && entry->second.get() == static_cast<IUIObject*>(this)) nodes.erase(entry);

    UIShowHideBaseEffect* longest = nullptr;
    for (const auto& ref : showHideEffects) {
        UIShowHideBaseEffect* effect = ref.Get();
        if (effect && (!longest || effect->durationOut > longest->durationOut)) longest = effect;
    }
    if (!longest) {
        FinishClose();
        return;
    }
    for (const auto& ref : showHideEffects) {
        UIShowHideBaseEffect* effect = ref.Get();
        if (!effect) continue;
        if (effect == longest) {
            // Once out of the map nothing else owns the node while the effects play.
            effect->CloseWithEffect([this, keepAlive] { FinishClose(); });
        } else {
            effect->CloseWithEffect({});
        }
    }
}

void UIObject::FinishClose() {
    if (finished_) return;
    finished_ = true;
    UINode::Close();
    if (m_closedCallback) {
        PanelClosedCallback callback = std::move(m_closedCallback);
        m_closedCallback = nullptr;
        callback(result_);
    }
}

void UIObject::OnDestroy() {
    *m_routeRunning = false;
    UINode::OnDestroy();
}

}  // namespace Vantor
