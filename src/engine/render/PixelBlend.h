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
#include <cstring>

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

// Two neighbouring pixels at once, a channel a 16-bit lane: blue, green,
// red, alpha of the first, then of the second (the byte order of two ARGB
// words in memory). The same sums in the same lanes, so the results are
// those of Over exactly, one pixel or two.
using PixelPair = uint16_t __attribute__((vector_size(16)));

inline PixelPair Widen(uint64_t twoPixels) {
    using Bytes = uint8_t __attribute__((vector_size(8)));
    Bytes bytes;
    std::memcpy(&bytes, &twoPixels, sizeof bytes);
    return __builtin_convertvector(bytes, PixelPair);
}

inline uint64_t Narrow(PixelPair lanes) {
    using Bytes = uint8_t __attribute__((vector_size(8)));
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    uint64_t twoPixels;
    std::memcpy(&twoPixels, &bytes, sizeof twoPixels);
    return twoPixels;
}

// Lane by lane x / 255 rounded down, exact for x up to 255 * 255 + 127.
inline PixelPair Div255(PixelPair x) { return (x + 1 + (x >> 8)) >> 8; }

// The two pixels `dst` with their sources blended over them: `source`
// holds each channel times its pixel's alpha plus 127 (the alpha lanes
// alpha * 255 + 127), `keep` 255 minus that alpha in every lane.
inline uint64_t OverPair(uint64_t dst, PixelPair source, PixelPair keep) {
    return Narrow(Div255(Widen(dst) * keep + source));
}

// One colour of alpha `sa` blended over `count` pixels of a row.
inline void OverRow(uint32_t* row, int count, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    const uint64_t one = Source(sr, sg, sb, sa);
    const uint16_t b = static_cast<uint16_t>(sb * sa + 127), g = static_cast<uint16_t>(sg * sa + 127),
                   r = static_cast<uint16_t>(sr * sa + 127), a = static_cast<uint16_t>(sa * 255 + 127);
    const PixelPair source = {b, g, r, a, b, g, r, a};
    const PixelPair keep = PixelPair{} + static_cast<uint16_t>(255 - sa);
    int x = 0;
    for (; x + 1 < count; x += 2) {
        uint64_t two;
        std::memcpy(&two, row + x, sizeof two);
        two = OverPair(two, source, keep);
        std::memcpy(row + x, &two, sizeof two);
    }
    if (x < count) row[x] = Over(row[x], one, sa);
}

// What every texel is multiplied by before it is blended: a colour and an
// alpha, 0 to 255 each.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    PixelPair Lanes() const {
        const auto lr = static_cast<uint16_t>(r), lg = static_cast<uint16_t>(g), lb = static_cast<uint16_t>(b),
                   la = static_cast<uint16_t>(a);
        return PixelPair{lb, lg, lr, la, lb, lg, lr, la};
    }
};

// Two texels (t0 on the left) tinted and blended over the two pixels at
// `at`; nothing is read or written where both are clear.
template <bool kTinted>
inline void TexelsOverPair(uint32_t* at, uint32_t t0, uint32_t t1, PixelPair tint) {
    if (((t0 | t1) >> 24) == 0) return;
    PixelPair s = Widen(t0 | static_cast<uint64_t>(t1) << 32);
    if constexpr (kTinted) s = Div255(s * tint + 127);
    const uint16_t a0 = s[3], a1 = s[7];
    uint64_t two;
    if ((a0 & a1) == 255) {  // both opaque
        two = Narrow(s);
    } else {
        const auto k0 = static_cast<uint16_t>(255 - a0), k1 = static_cast<uint16_t>(255 - a1);
        const PixelPair alphas = {a0, a0, a0, 255, a1, a1, a1, 255};
        const PixelPair keep = {k0, k0, k0, k0, k1, k1, k1, k1};
        std::memcpy(&two, at, sizeof two);
        two = OverPair(two, s * alphas + 127, keep);
    }
    std::memcpy(at, &two, sizeof two);
}

// One texel tinted and blended over the pixel `dst`.
template <bool kTinted>
inline uint32_t TexelOver(uint32_t dst, uint32_t t, const Tint& tint) {
    uint32_t sa = t >> 24;
    if (sa == 0) return dst;
    uint32_t sr = (t >> 16) & 0xff, sg = (t >> 8) & 0xff, sb = t & 0xff;
    if constexpr (kTinted) {
        sa = Scale(sa, tint.a);
        sr = Scale(sr, tint.r);
        sg = Scale(sg, tint.g);
        sb = Scale(sb, tint.b);
    }
    return Over(dst, Source(sr, sg, sb, sa), sa);
}

// A run of `count` texels tinted and blended over as many pixels.
template <bool kTinted>
inline void TexelsOver(uint32_t* row, const uint32_t* texels, int count, const Tint& tint) {
    const PixelPair lanes = tint.Lanes();
    int x = 0;
    for (; x + 1 < count; x += 2) TexelsOverPair<kTinted>(row + x, texels[x], texels[x + 1], lanes);
    if (x < count) row[x] = TexelOver<kTinted>(row[x], texels[x], tint);
}

}  // namespace Engine::PixelBlend
