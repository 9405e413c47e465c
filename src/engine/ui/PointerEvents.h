#pragma once
// What the event system tells the components it finds under the pointer,
// and the interfaces they implement to hear it. A handler is looked for on
// the object the tap hit, then on its ancestors; the nearest running
// component implementing the interface gets the event.

#include "engine/core/Math.h"

namespace Engine {

class Entity;

struct PointerEvent {
    Vec2 position;        // screen pixels, origin top-left, y down
    Vec2 pressPosition;   // where the current press began
    Vec2 delta;           // pixels moved since the previous pointer event
    Entity* hit = nullptr;      // topmost raycast target under `position`, or nullptr
    Entity* pressed = nullptr;  // the raycast target hit when the press began
};

// A press and release on the same handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// The pointer went down over this handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// The pointer that went down over this handler was released (anywhere).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press that moved past the drag threshold: begin once, then every move,
// then end at the release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace Engine
