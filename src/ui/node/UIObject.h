#pragma once
// A node with the panel features, made from a template by
// UIManager::Create<T> (which needs T to carry a UIPrefabAttribute). Closing
// drops the mask at once (a panel keeps its mask through the hide effects),
// leaves the manager's map of node-objects, lets the longest hide effect (by
// durationOut, the first of equals) finish, then destroys the object and
// the node and hands Result to the closed-callback.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/EngineObject.h"
#include "ui/node/IUIObject.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIShowHideBaseEffect;

class UIObject : public UINode, public IUIObject {
public:
    const std::any& Result() const override { return result_; }
    void Result(std::any value) override { result_ = std::move(value); }

    // Collects the show/hide effects of the bound object; overrides call it first.
    void Init(const std::any& param) override;
    void InitClosedCallback(PanelClosedCallback callback) override { m_closedCallback = std::move(callback); }
    void InitMask(Engine::Entity* mask, bool clickDisappear) override;
    void SetMaskColor(Engine::Color color) override;
    void FadeInMask(float seconds) override;
    Engine::RoutineHandle WaitClose() override;
    // Throws VantorFrameworkException (and changes nothing) when the class
    // names no template; a second Close of the same object is ignored.
    // Overrides call the base.
    void Close() override;

    // The mask made for this object, or nullptr (also once it is gone).
    Engine::Entity* mask() const { return mask_.Get(); }
    // Between Close and the end of the hide effects.
    bool IsClosing() const { return closing_; }

protected:
    // Ends the waiting routine whatever ends the node.
    void OnDestroy() override;

    // The effects found by Init, in component order.
    std::vector<Engine::Ref<UIShowHideBaseEffect>> showHideEffects;
    // True from WaitClose until Close; shared with the waiting routine.
    std::shared_ptr<bool> m_routeRunning = std::make_shared<bool>(false);
    // Called once the object is closed.
    PanelClosedCallback m_closedCallback;

private:
    // Destroys the object and the node, then calls the closed-callback. Runs once.
    void FinishClose();

    Engine::Ref<Engine::Entity> mask_;
    std::any result_;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace Vantor
