#pragma once
// Base of every panel. The closing protocol: Close leaves the open list and
// asks the show/hide effects on the root to hide; the longest of them (by
// durationOut, the first of equals) carries the completion, which destroys
// the panel and its mask and hands Result to the closed-callback. Without
// effects the panel goes at once (at the end of the frame).

#include <any>
#include <memory>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "framework/scene/BaseBehaviour.h"
#include "ui/manager/IUIPanelBehaviour.h"

namespace Vantor {

class UIShowHideBaseEffect;

class UIPanelBehaviour : public BaseBehaviour, public IUIPanelBehaviour {
public:
    const std::any& Result() const override { return result_; }
    void Result(std::any value) override { result_ = std::move(value); }

    // Collects the show/hide effects of the root object; overrides call it first.
    void Init(const std::any& param) override;
    void InitClosedCallback(PanelClosedCallback callback) override;
    void InitMask(Engine::Entity* mask, bool clickDisappear) override;
    void SetMaskColor(Engine::Color color) override;
    void FadeInMask(float seconds) override;
    Engine::RoutineHandle WaitClose() override;
    // Overrides call the base first; a second Close of the same panel is ignored.
    void Close() override;
    Engine::Entity& PanelObject() const override { return GetEntity(); }
    IBaseBehaviour& Behaviour() override { return *this; }

    // Destroys the panel and its mask (at the end of the frame), then calls
    // the closed-callback with Result. Runs once.
    void DestaroyPanel();

    // The mask made for this panel, or nullptr.
    Engine::Entity* mask() const { return mask_.Get(); }
    // Between Close and the destruction.
    bool IsClosing() const { return closing_; }

protected:
    // Leaves the open list whatever ends the panel (a scene change too).
    void OnDestroy() override;

    // The effects found by Init, in component order.
    std::vector<UIShowHideBaseEffect*> showHideEffects;
    // Called once the panel is destroyed.
    PanelClosedCallback m_closedCallback;
    // True from WaitClose until Close; shared with the waiting routine.
    std::shared_ptr<bool> m_routeRunning = std::make_shared<bool>(false);

private:
    Engine::Ref<Engine::Entity> mask_;
    std::any result_;
    bool closing_ = false;
    bool destroyed_ = false;
};

}  // namespace Vantor
