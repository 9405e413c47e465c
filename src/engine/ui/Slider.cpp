/*
 * Holds a value and mirrors it into the anchors of the fill and handle children. Pointer input
 * becomes a fraction of the slider's rect, then a value; it passes through Set like every other
 * change at run time, where it is constrained, stored, shown and announced, in that order. Loading
 * writes the fields directly instead, and the children catch up when OnEnable calls ShowValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/RectGeometry.h"

namespace Engine {
namespace {

constexpr EnumName<Slider::Direction> kDirectionNames[] = {
    {Slider::Direction::LeftToRight, "leftToRight"},
    {Slider::Direction::RightToLeft, "rightToLeft"},
    {Slider::Direction::BottomToTop, "bottomToTop"},
    {Slider::Direction::TopToBottom, "topToBottom"},
};

bool IsVertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool IsReversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }

}  // namespace

void to_json(nlohmann::json& j, const Slider::Direction& d) { EnumToJson<Slider::Direction>(j, d, kDirectionNames); }
void from_json(const nlohmann::json& j, Slider::Direction& d) { EnumFromJson<Slider::Direction>(j, d, kDirectionNames); }

void Slider::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Constrains the old value to the new range and notifies listeners if that changed it.
    Set(value_, true);
    // Set returns early for an unchanged value, yet its place may differ: 5 in 0..10 sits at 0.5,
    // in 0..20 at 0.25.
    ShowValue();
}

void Slider::WholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    // Turning rounding on may move the current value, which listeners then hear; turning it off
    // leaves the value as it is.
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    ShowValue();
}

float Slider::Constrain(float value) const {
    // NaN passes through clamp and equals nothing, not even itself, so Set would take it for a
    // change each time.
    if (std::isnan(value)) value = min_;
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Value(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    // Stops here when nothing changed, so a drag held past the end does not notify on every move.
    if (constrained == value_) return;
    // Stored and shown before listeners run, so they read the new state.
    value_ = constrained;
    ShowValue();
    if (notify) onValueChanged_.Invoke(value_);
}

// An empty range reads 0 rather than dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::NormalizedValue(float normalized) { Value(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::ShowValue() {
    const float n = NormalizedValue();
    const int axis = IsVertical(direction_) ? 1 : 0;
    const bool reversed = IsReversed(direction_);
    // Replaces one axis of an anchor and keeps the other, so the children's cross-axis layout
    // survives.
    auto along = [axis](Vec2 v, float value) {
        if (axis == 0) v.x = value; else v.y = value;
        return v;
    };
    if (Entity* fill = fillPath_.empty() ? nullptr : GetEntity().FindChild(fillPath_)) {
        RectTransform& r = fill->EnsureRect();
        // The fill grows from the end where the value is lowest: at n = 0.3 it spans 0..0.3, or
        // 0.7..1 when reversed.
        r.AnchorMin(along(r.AnchorMin(), reversed ? 1 - n : 0));
        r.AnchorMax(along(r.AnchorMax(), reversed ? 1 : n));
    }
    if (Entity* handle = handlePath_.empty() ? nullptr : GetEntity().FindChild(handlePath_)) {
        RectTransform& r = handle->EnsureRect();
        const float at = reversed ? 1 - n : n;
        // Equal anchors on this axis pin the handle to a point, so it moves without stretching.
        r.AnchorMin(along(r.AnchorMin(), at));
        r.AnchorMax(along(r.AnchorMax(), at));
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    Canvas* canvas = Canvas::Of(GetEntity());
    const RectTransform* rect = GetEntity().GetRect();
    if (!canvas || !rect) return;
    const Vec2 local = RectGeometry::WorldToLocal(*rect, canvas->ScreenToWorld(event.position));
    const Rect r = rect->GetRect();
    const int axis = IsVertical(direction_) ? 1 : 0;
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Measured from the rect's low edge, because local zero is the pivot. With width 200 and a
    // centred pivot r.x is -100, so local x -50 gives 0.25, or 0.75 when reversed.
    float n = axis == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (IsReversed(direction_)) n = 1 - n;
    // A pointer beyond either end gives n outside 0..1, which the setter clamps.
    NormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event); }
void Slider::OnBeginDrag(const PointerEvent& event) { SetFromPointer(event); }
void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event); }

void Slider::SerializeFields(Fields& f) {
    Selectable::SerializeFields(f);
    f("minValue", min_);
    f("maxValue", max_);
    f("wholeNumbers", wholeNumbers_);
    f("direction", direction_);
    f("value", value_);
    f("fill", fillPath_);
    f("handle", handlePath_);
    if (f.Reading()) {
        // Loaded ends may come in the wrong order, and std::clamp needs min <= max.
        if (min_ > max_) std::swap(min_, max_);
        // Assigned directly, so loading calls no listeners.
        value_ = Constrain(value_);
    }
}

}  // namespace Engine
