#pragma once
// What a node-object adds to a node: the panel features a creator uses
// (result, closed-callback, mask, waiting for the close).
//
// The node side (IUINode) comes from UINode, which every node-object class
// derives from; it is not repeated here so that a node-object has one
// IUINode base, not two. Close is named here too so that UIManager's map of
// node-objects can close them.
#include <any>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/manager/IUIPanelBehaviour.h"

namespace Engine {
class Entity;
}

namespace Vantor {

class IUIObject {
public:
    virtual ~IUIObject() = default;

    // The object's outcome, handed to the closed-callback; starts empty.
    virtual const std::any& Result() const = 0;
    virtual void Result(std::any value) = 0;
    // Replaces the callback run once the object is finally closed.
    virtual void InitClosedCallback(PanelClosedCallback callback) = 0;
    // Takes the mask made for this object; with clickDisappear a click on it runs Close().
    virtual void InitMask(Engine::Entity* mask, bool clickDisappear) = 0;
    // Tints the mask's image.
    virtual void SetMaskColor(Engine::Color color) = 0;
    // Fades the mask in from transparent.
    virtual void FadeInMask(float seconds) = 0;
    // A routine that ends in the first frame after Close has begun.
    virtual Engine::RoutineHandle WaitClose() = 0;
    // Leaves the manager's map, plays the hide effects, then destroys the object and the node.
    virtual void Close() = 0;
};

}  // namespace Vantor
