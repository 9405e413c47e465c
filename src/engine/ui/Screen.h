#pragma once
// The size of the surface the game draws on, in pixels. The window (or the
// offscreen surface of a headless run) sets it; canvases read it to lay
// themselves out. Process-wide, main thread only.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 1170;

    // Width and height in pixels.
    static Vec2 Size();
    static int Width();
    static int Height();
    // Sets the size; a non-positive side is logged and ignored.
    static void Size(int width, int height);
    // Back to 540 x 1170 (tests).
    static void Reset();
    // Changes whenever the size does, so canvases notice a resize cheaply.
    static uint64_t Revision();
};

}  // namespace Engine
