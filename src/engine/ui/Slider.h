#pragma once
// A value between a minimum and a maximum, shown by a fill child whose
// anchors span the filled part and an optional handle child anchored at the
// value (children by path). A press or drag sets the value from the pointer's
// place along the slider's own rect.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The range's ends (0 and 1 by default).
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Sets both ends (swapped when given the wrong way round) and re-clamps the value.
    void Range(float min, float max);
    // Values are rounded to integers.
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool whole);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    // The current value, always inside the range.
    float Value() const { return value_; }
    // Clamped (and rounded for whole numbers); listeners hear a real change.
    void Value(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void NormalizedValue(float normalized);

    // Listeners get the new value.
    Listeners<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
    void SerializeFields(Fields& fields) override;

protected:
    void OnEnable() override { ShowValue(); }

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void ShowValue();
    void SetFromPointer(const PointerEvent& event);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    std::string fillPath_ = "Fill Area/Fill";
    std::string handlePath_ = "Handle Slide Area/Handle";
    Listeners<float> onValueChanged_;
};

void to_json(nlohmann::json& j, const Slider::Direction& direction);
void from_json(const nlohmann::json& j, Slider::Direction& direction);

}  // namespace Engine
