#pragma once
// A short swell and return of a HUD part's scale, the "got it" beat of a
// counter or button that something just landed on.

namespace Engine {
class Transform;
}

class Pulse {
public:
    // How far the part swells and how long the swell and return take.
    static constexpr float kPeakScale = 1.25f;
    static constexpr float kSeconds = 0.24f;

    // Plays the pulse on `part`, restarting one still running (the scale
    // always returns to 1).
    static void Play(Engine::Transform& part);
};
