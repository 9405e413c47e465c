#pragma once
// A won prop flying home: its HUD icon leaves the panel that granted it,
// shrinks onto the prop's button and the button pulses when it lands. Only
// a picture: the prop is granted by the panel, not by the fly.

#include "engine/core/Math.h"

namespace Engine {
class Entity;
}

class PropFly {
public:
    static constexpr float kFlySeconds = 0.6f;
    // The icon's size as it leaves (layout units) and its scale on landing.
    static constexpr float kStartSize = 200;
    static constexpr float kEndScale = 0.7f;

    // Sends prop `prop`'s icon from `fromWorld` to its HUD button; nullptr
    // (logged) without the HUD or the button.
    static Engine::Entity* Launch(int prop, Engine::Vec3 fromWorld);
};
