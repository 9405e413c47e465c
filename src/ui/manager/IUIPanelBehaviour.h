#pragma once
// What every panel offers its creator. The panel's component conveniences
// (events, timers, routines, commands) come from its BaseBehaviour, reached
// through Behaviour(): the panel class derives from BaseBehaviour once, so the
// interface does not repeat those bases.

#include <any>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {
class Entity;
}

namespace Vantor {

class IBaseBehaviour;

// Called once a panel is gone, with its Result.
using PanelClosedCallback = std::function<void(const std::any&)>;

class IUIPanelBehaviour {
public:
    virtual ~IUIPanelBehaviour() = default;

    // The panel's outcome, handed to the closed-callback; starts empty.
    virtual const std::any& Result() const = 0;
    virtual void Result(std::any value) = 0;
    // Set-up with the creator's parameter; overrides call the base first.
    virtual void Init(const std::any& param) = 0;
    // Replaces the callback run after the panel is destroyed.
    virtual void InitClosedCallback(PanelClosedCallback callback) = 0;
    // Takes the mask made for this panel; with clickDisappear a click on it
    // runs Close().
    virtual void InitMask(Engine::Entity* mask, bool clickDisappear) = 0;
    // Tints the mask's image.
    virtual void SetMaskColor(Engine::Color color) = 0;
    // Fades the mask in from transparent.
    virtual void FadeInMask(float seconds) = 0;
    // A routine that ends in the first frame after Close has begun.
    virtual Engine::RoutineHandle WaitClose() = 0;
    // Leaves the open list, plays the hide effects, then destroys the panel.
    virtual void Close() = 0;
    // The panel's root object.
    virtual Engine::Entity& PanelObject() const = 0;
    // The component conveniences of the panel.
    virtual IBaseBehaviour& Behaviour() = 0;
};

}  // namespace Vantor
