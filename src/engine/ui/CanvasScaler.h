#pragma once
// Scales a root canvas with the screen: layout is authored for a reference
// resolution (1080 x 2340 portrait) and the scale factor blends, in log
// space, between fitting the width (match 0) and fitting the height
// (match 1). With match 1 the canvas is always 2340 layout units tall and
// as wide as the screen's aspect gives, so nothing is letterboxed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void ReferenceResolution(Vec2 size);
    // 0 = follow the width, 1 = follow the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return match_; }
    void MatchWidthOrHeight(float match);

    // Screen pixels per layout unit for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
    // Re-lays the canvas on this entity (after a change of the values above).
    void Apply();

    void SerializeFields(Fields& fields) override;

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    Vec2 referenceResolution_{1080, 2340};
    float match_ = 1;
};

}  // namespace Engine
