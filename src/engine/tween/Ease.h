#pragma once
// Easing curves: how a tween's progress through its duration maps onto the
// way from its start value to its end value.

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
// exactly 0 at t = 0 and exactly 1 at t = 1.
float EaseValue(Ease ease, float t);

// The curve's name, for log lines and test output.
const char* EaseName(Ease ease);

}  // namespace Engine
