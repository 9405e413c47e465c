#pragma once
// Easing curves: how a tween's progress through its duration maps onto the
// way from its start value to its end value.

#include <cmath>
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,     // starts slow, accelerates
    OutQuad,    // starts fast, decelerates (the default)
    InOutQuad,  // slow at both ends
    OutFlash,   // reaches the target early, swings past it and back with
                // shrinking amplitude, and settles on it at rest
};

// The easing a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in [0, 1]. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1. Inline: it runs for every
// tween every frame.
inline float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - 0.5f * u * u;
        }
        case Ease::OutFlash: {
            // A cubic approach to the target whose remainder swings around it:
            // the factor (2cos + 1) / 3 is 1 at the start and dips below zero
            // (the overshoot) while the envelope (1 - t)^3 shrinks, so the
            // value passes the target at t ~ 0.27, overshoots by about 7 %,
            // dips under it by under 1 % and lands on it with zero speed.
            // The envelope is exactly 0 at t = 1, so the end is exact.
            constexpr float kSwingRate = 2.5f * 3.14159265358979323846f;
            const float u = 1.0f - t;
            const float swing = (2.0f * std::cos(kSwingRate * t) + 1.0f) / 3.0f;
            return 1.0f - u * u * u * swing;
        }
    }
    return t;
}

// The curve's name, for log lines and test output.
const char* EaseName(Ease ease);

}  // namespace Engine
