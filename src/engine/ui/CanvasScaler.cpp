/*
 * Turns a screen size into the scale factor that Canvas::ScaleFactor uses, and re-lays the canvas
 * when a setting changes or the component is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasScaler::ReferenceResolution(Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    referenceResolution_ = size;
    Apply();
}

void CanvasScaler::MatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Apply();
}

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
    // A size of zero or less has no usable logarithm; 1 keeps the canvas's divisions by the factor
    // valid.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) {
        return 1.0f;
    }
    // Blending logarithms keeps the factor symmetric: halving the width and
    // doubling the height at match 0.5 leaves the scale at 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    // For a 1080 x 1170 screen and a 1080 x 2340 reference the logs are 0 and -1: match 1 gives
    // 0.5, match 0.5 about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetEntity().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        canvas->RefreshLayout();
    }
}

void CanvasScaler::SerializeFields(Fields& f) {
    f("referenceResolution", referenceResolution_);
    f("matchWidthOrHeight", match_);
    if (f.Reading()) {
        match_ = std::clamp(match_, 0.0f, 1.0f);
        if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) referenceResolution_ = {1080, 2340};
    }
}

}  // namespace Engine
