#pragma once
// Blending one straight-alpha colour over a 32-bit ARGB pixel, as the hand
// written fills of the offscreen surface do it (rounded like SDL's blender:
// out = (src * a + dst * (255 - a)) / 255 per channel, the alpha
// a + dst alpha * (255 - a) / 255).
//
// The four channels are worked on at once, each in a 16-bit lane of one
// 64-bit word: every intermediate value stays below 65536, so no lane
// carries into the next and the result is the per-channel one exactly.

#include <cstdint>

namespace Engine::PixelBlend {

// x / 255 rounded down, exact for x up to 255 * 255 + 127.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// x * by / 255, rounded.
constexpr uint32_t Scale(uint32_t x, uint32_t by) { return Div255(x * by + 127); }

constexpr uint64_t kLaneLow = 0x00ff00ff00ff00ffull;
constexpr uint64_t kLaneOne = 0x0001000100010001ull;

// A pixel's A, R, G, B in the lanes 3 to 0.
constexpr uint64_t Spread(uint32_t argb) {
    const uint64_t p = argb;
    return (p & 0xffu) | ((p & 0xff00u) << 8) | ((p & 0xff0000u) << 16) | ((p & 0xff000000u) << 24);
}

// What a colour (sr, sg, sb) of alpha `sa` adds to every pixel it is blended
// over, with the rounding terms: pass it to Over with the same sa.
constexpr uint64_t Source(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    return (static_cast<uint64_t>(sa * 255 + 127) << 48) | (static_cast<uint64_t>(sr * sa + 127) << 32) |
           (static_cast<uint64_t>(sg * sa + 127) << 16) | static_cast<uint64_t>(sb * sa + 127);
}

// The pixel `dst` with a source of alpha `sa` (its Source term) blended over it.
constexpr uint32_t Over(uint32_t dst, uint64_t source, uint32_t sa) {
    uint64_t x = Spread(dst) * (255 - sa) + source;
    x = (x + kLaneOne + ((x >> 8) & kLaneLow)) >> 8 & kLaneLow;
    return static_cast<uint32_t>(((x >> 24) & 0xff000000u) | ((x >> 16) & 0xff0000u) | ((x >> 8) & 0xff00u) |
                                 (x & 0xffu));
}

}  // namespace Engine::PixelBlend
