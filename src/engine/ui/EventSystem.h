#pragma once
// Pointer input for the UI: one per Application, made on first use of
// Current(), which plugs it into the frame's Input stage. The front end
// reports the pointer in screen pixels (origin top-left, y down); reports
// wait in a queue and are delivered, in order, at the start of the next frame.
// A front end that polls its own events does so in the poller, which runs at
// the start of the Input stage, so its reports are delivered the same frame.
//
// Raycast: the topmost raycast target under the point. Sorting groups go
// front to back (Canvas::SortingGroups); within one, later siblings and
// deeper children are on top. Inactive objects, disabled components and
// canvases, subtrees under a CanvasGroup that does not block raycasts, and
// points outside a RectMask above the target are passed over.
//
// Delivery: press, release and click go to the nearest running handler on
// the hit object or its ancestors. A click needs the release to find the
// same click handler as the press, and no drag in between; a drag begins
// once the pointer is DragThreshold() pixels from the press and there is a
// drag handler. A press selects the nearest interactable Selectable, or
// clears the selection when there is none. One pointer at a time.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Canvas;
class Component;
class EntryField;
class Graphic;
class Selectable;

class EventSystem {
public:
    struct Hit {
        Entity* entity = nullptr;    // nullptr: nothing under the point
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;    // the sorting group it was found in
    };

    // The current Application's event system, made on first use; nullptr
    // without an Application.
    static EventSystem* Current();

    void PointerDown(Vec2 screenPixel);
    void PointerMove(Vec2 screenPixel);
    void PointerUp(Vec2 screenPixel);
    // A press and release at one point.
    void Tap(Vec2 screenPixel);
    // Runs at the start of every Input stage (the window polls SDL there).
    void SetInputPoller(std::function<void()> poller) { poller_ = std::move(poller); }

    // The topmost raycast target under the point, now.
    Hit Raycast(Vec2 screenPixel) const;
    // The centre of the entity's rect in screen pixels (scripts click there);
    // nullopt when it has no rect or no canvas.
    static std::optional<Vec2> ScreenPointOf(const Entity& entity);

    // The selected control, or nullptr.
    Selectable* CurrentSelected() const;
    // Selects (nullptr: clears), telling the old and the new control.
    void SetSelected(Selectable* selectable);
    // Whether the last press, drag or release hit the selected control (or a child of it).
    bool IsPointerOverSelection() const;
    // The selected entry field when it can take keys, else nullptr.
    EntryField* FocusedField() const;
    // A press is in progress.
    bool PointerHeld() const { return pressed_; }

    // Pixels from the press before a drag begins (10 by default).
    float DragThreshold() const { return dragThreshold_; }
    void DragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

    // The Input stage's work: the poller, then the queued reports.
    void ProcessInput();

private:
    enum class Kind { Down, Move, Up };
    struct Report {
        Kind kind;
        Vec2 position;
    };

    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up(Vec2 position);
    // Ends a press without a click (a new press arrived before the release).
    void CancelPress();
    PointerEvent MakeEvent(Vec2 position, Entity* hit) const;
    void ReleasePressed();

    std::vector<Report> queue_;
    std::function<void()> poller_;
    Ref<Selectable> selected_;
    Ref<Entity> lastHit_;
    Vec2 pointer_{};
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{};
    Ref<Entity> pressHit_;
    Ref<Selectable> pressedSelectable_;
    Ref<Component> clickHandler_;
    Ref<Component> upHandler_;
    Ref<Component> dragHandler_;
    float dragThreshold_ = 10;
};

}  // namespace Engine
