/*
 * Scrolls by measuring the content's bounds in the viewport's local space, working out a shift
 * there and having MoveContent turn it into a change of anchored position. Drags and the position
 * setter share that route. Both read the normalized position before moving, and NotifyIfMoved
 * compares it with the one afterwards, so listeners hear the net result. Content and viewport are
 * looked up by path on each use, and a missing one makes the call do nothing or return a default.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"

namespace Engine {
namespace {

// The offset along one axis that brings content [cMin, cMax] inside view
// [vMin, vMax]: covering it when larger, at `alignLow` (left) or its high
// edge (top) when smaller.
float AxisCorrection(float cMin, float cMax, float vMin, float vMax, bool alignLow) {
    // Content that fits is aligned rather than covered: left uses the low edges, top the high
    // ones, since y points up here.
    if (cMax - cMin <= vMax - vMin) return alignLow ? vMin - cMin : vMax - cMax;
    // A gap at the low side: content 20..320 in view 0..100 gives -20.
    if (cMin > vMin) return vMin - cMin;
    // A gap at the high side: content -250..50 in view 0..100 gives 50, ending at -200..100.
    if (cMax < vMax) return vMax - cMax;
    return 0;
}

// The share of the hidden length lying below the view's low edge: content from -100, size 300, in
// a view from 0, size 100, hides 200 and reads 100 / 200 = 0.5.
float AxisNormalized(float cMin, float cSize, float vMin, float vSize, float whenFits) {
    const float hidden = cSize - vSize;
    // Also keeps the division below away from zero when the sizes match.
    if (hidden <= 1e-4f) return whenFits;
    return std::clamp((vMin - cMin) / hidden, 0.0f, 1.0f);
}

}  // namespace

void ScrollView::OnCreate() { GetEntity().EnsureRect(); }

RectTransform* ScrollView::Content() const {
    Entity* e = contentPath_.empty() ? nullptr : GetEntity().FindChild(contentPath_);
    return e ? &e->EnsureRect() : nullptr;
}

RectTransform* ScrollView::Viewport() const {
    if (viewportPath_.empty()) return &GetEntity().EnsureRect();
    Entity* e = GetEntity().FindChild(viewportPath_);
    return e ? &e->EnsureRect() : nullptr;
}

Vec2 ScrollView::NormalizedPosition() const {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return {0, 1};
    const Rect c = RectGeometry::BoundsIn(*content, *view);
    const Rect v = view->GetRect();
    return {AxisNormalized(c.x, c.width, v.x, v.width, 0), AxisNormalized(c.y, c.height, v.y, v.height, 1)};
}

// Works on both axes, whatever the drag switches say.
void ScrollView::NormalizedPosition(Vec2 position) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const Vec2 before = NormalizedPosition();
    const Rect c = RectGeometry::BoundsIn(*content, *view);
    const Rect v = view->GetRect();
    // The inverse of AxisNormalized: where the content's low edge must lie for position n. With
    // 200 hidden and the view at 0, n = 0.5 puts it at -100.
    auto target = [](float cSize, float vMin, float vSize, float n) {
        const float hidden = std::max(0.0f, cSize - vSize);
        return vMin - std::clamp(n, 0.0f, 1.0f) * hidden;
    };
    Vec2 delta{target(c.width, v.x, v.width, position.x) - c.x, target(c.height, v.y, v.height, position.y) - c.y};
    // An axis whose content fits stays where the clamp puts it.
    if (c.width <= v.width) delta.x = AxisCorrection(c.x, c.x + c.width, v.x, v.x + v.width, true);
    if (c.height <= v.height) delta.y = AxisCorrection(c.y, c.y + c.height, v.y, v.y + v.height, false);
    MoveContent(delta);
    NotifyIfMoved(before);
}

void ScrollView::HorizontalNormalizedPosition(float x) { NormalizedPosition({x, NormalizedPosition().y}); }
void ScrollView::VerticalNormalizedPosition(float y) { NormalizedPosition({NormalizedPosition().x, y}); }

// Corrects only the axes a drag may move, and tells no listeners itself; OnDrag notifies after
// calling it.
void ScrollView::Clamp() {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const Rect c = RectGeometry::BoundsIn(*content, *view);
    const Rect v = view->GetRect();
    Vec2 delta{};
    if (horizontal_) delta.x = AxisCorrection(c.x, c.x + c.width, v.x, v.x + v.width, true);
    if (vertical_) delta.y = AxisCorrection(c.y, c.y + c.height, v.y, v.y + v.height, false);
    if (delta.x != 0 || delta.y != 0) MoveContent(delta);
}

void ScrollView::MoveContent(Vec2 delta) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    // Viewport space -> the content's parent space, where its anchored position lives.
    const Vec2 world = view->LocalToWorld().ApplyVector(delta);
    // A content without a parent is placed in world space directly.
    const Transform* parent = content->Parent();
    const Vec2 local = parent ? parent->WorldToLocal().ApplyVector(world) : world;
    content->AnchoredPosition(content->AnchoredPosition() + local);
}

Vec2 ScrollView::PointerInViewport(Vec2 screenPixel) const {
    RectTransform* view = Viewport();
    Canvas* canvas = Canvas::Of(GetEntity());
    if (!view || !canvas) return {};
    return RectGeometry::WorldToLocal(*view, canvas->ScreenToWorld(screenPixel));
}

// Compares normalized positions, so a shift along an axis whose content fits raises no event.
void ScrollView::NotifyIfMoved(Vec2 before) {
    const Vec2 after = NormalizedPosition();
    if (after != before) onValueChanged_.Invoke(after);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    dragging_ = true;
    // From the press, not from where the threshold was crossed, so the
    // content stays under the finger.
    dragStartPointer_ = PointerInViewport(event.pressPosition);
    // The content's corner is stored beside the pointer as the fixed reference for every later
    // move of this drag.
    dragStartContent_ = RectGeometry::BoundsIn(*content, *view).Min();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // OnBeginDrag leaves the flag off when content or viewport is missing, and then no start
    // values exist to measure from.
    if (!dragging_) return;
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const Vec2 before = NormalizedPosition();
    Vec2 moved = PointerInViewport(event.position) - dragStartPointer_;
    if (!horizontal_) moved.x = 0;
    if (!vertical_) moved.y = 0;
    // Place relative to the drag's start, so clamping never drifts the finger's hold.
    const Vec2 now = RectGeometry::BoundsIn(*content, *view).Min();
    // Start -200, finger up 30, content now at -190: the shift is 20 and the content lands at
    // -170, exactly 30 from its start.
    MoveContent(dragStartContent_ + moved - now);
    // Clamping comes before the notification, so listeners never see an out-of-bounds place from
    // the drag.
    Clamp();
    NotifyIfMoved(before);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::SerializeFields(Fields& f) {
    f("horizontal", horizontal_);
    f("vertical", vertical_);
    f("content", contentPath_);
    f("viewport", viewportPath_);
}

}  // namespace Engine
