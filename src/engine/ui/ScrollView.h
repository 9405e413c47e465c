#pragma once
// A viewport over a larger content rect (children by path: "Viewport" and
// "Viewport/Content" by default; no viewport path means the scroll view's own
// rect). Dragging moves the content along the enabled axes, clamped so the
// content always covers the viewport; content smaller than the viewport sits
// at its left / top edge. No inertia: the content stops where the finger
// lets go.
//
// Normalized position: x 0 shows the content's left edge, 1 its right edge;
// y 0 its bottom, 1 its top. An axis whose content fits reads 0 (x) / 1 (y).

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

class ScrollView : public Component, public IDragHandler {
public:
    // The axes a drag moves (vertical only by default).
    bool Horizontal() const { return horizontal_; }
    void Horizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void Vertical(bool value) { vertical_ = value; }

    // The content and viewport rects, or nullptr when their paths find nothing.
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    // Child paths of the content and the viewport.
    const std::string& ContentPath() const { return contentPath_; }
    void ContentPath(std::string path) { contentPath_ = std::move(path); }
    const std::string& ViewportPath() const { return viewportPath_; }
    void ViewportPath(std::string path) { viewportPath_ = std::move(path); }

    Vec2 NormalizedPosition() const;
    // Moves the content to the position (each axis clamped to 0..1).
    void NormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void HorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void VerticalNormalizedPosition(float y);
    // Pulls the content back inside the bounds (after it was resized or moved by code).
    void Clamp();
    bool Dragging() const { return dragging_; }

    // Listeners get the normalized position after the content moved.
    Listeners<Vec2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void SerializeFields(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    // Moves the content by `delta` in viewport space.
    void MoveContent(Vec2 delta);
    Vec2 PointerInViewport(Vec2 screenPixel) const;
    void NotifyIfMoved(Vec2 before);

    bool horizontal_ = false;
    bool vertical_ = true;
    std::string contentPath_ = "Viewport/Content";
    std::string viewportPath_ = "Viewport";
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;   // content's bottom-left in viewport space
    Listeners<Vec2> onValueChanged_;
};

}  // namespace Engine
