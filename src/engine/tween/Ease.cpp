#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            float u = 2.0f - 2.0f * t;
            return 1.0f - 0.5f * u * u;
        }
        case Ease::OutFlash: {
            // A cubic approach to the target whose remainder swings around it:
            // the factor (2cos + 1) / 3 is 1 at the start and dips below zero
            // (the overshoot) while the envelope (1 - t)^3 shrinks, so the
            // value passes the target at t ~ 0.27, overshoots by about 7 %,
            // dips under it by under 1 % and lands on it with zero speed.
            // The envelope is exactly 0 at t = 1, so the end is exact.
            float u = 1.0f - t;
            float swing = (2.0f * std::cos(2.5f * kPi * t) + 1.0f) / 3.0f;
            return 1.0f - u * u * u * swing;
        }
    }
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::OutFlash: return "OutFlash";
    }
    return "?";
}

}  // namespace Engine
