// The lanes-at-once blends give, for every source alpha, source channel and
// destination channel, what blending each channel of each pixel on its own
// gives: a lane that carried into its neighbour, or a pixel's channels that
// landed on the next one, would tint the picture.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/PixelBlend.h"

using namespace Engine;

namespace {

// One channel: (src * a + dst * (255 - a)) / 255 rounded; the alpha channel
// a + dst * (255 - a) / 255 rounded.
uint32_t Channel(uint32_t src, uint32_t dst, uint32_t a) { return (src * a + dst * (255 - a) + 127) / 255; }
uint32_t Alpha(uint32_t dst, uint32_t a) { return a + (dst * (255 - a) + 127) / 255; }

TEST(PixelBlend, EveryLaneMatchesTheBlendOfItsChannelAlone) {
    int wrong = 0;
    for (uint32_t a = 0; a <= 255; ++a) {
        for (uint32_t src = 0; src <= 255; ++src) {
            // The source in red, its complement in green and a third value in
            // blue, so neighbouring lanes hold different numbers.
            const uint32_t sr = src, sg = 255 - src, sb = (src * 7) & 0xff;
            const uint64_t source = PixelBlend::Source(sr, sg, sb, a);
            for (uint32_t dst = 0; dst <= 255; ++dst) {
                const uint32_t da = 255 - dst, dr = dst, dg = (dst * 13) & 0xff, db = 255 - ((dst * 5) & 0xff);
                const uint32_t pixel = (da << 24) | (dr << 16) | (dg << 8) | db;
                const uint32_t want = (Alpha(da, a) << 24) | (Channel(sr, dr, a) << 16) | (Channel(sg, dg, a) << 8) |
                                      Channel(sb, db, a);
                const uint32_t got = PixelBlend::Over(pixel, source, a);
                if (got != want && wrong++ < 5) {
                    ADD_FAILURE() << std::hex << "alpha " << a << " source " << src << " over " << pixel << ": " << got
                                  << " instead of " << want;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Texels blended over a row two at a time land on their own pixels, tinted
// or not, in rows of odd and even length: each pixel is what blending its
// texel alone gives.
TEST(PixelBlend, RowsOfTexelsBlendEachPixelAsAlone) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const PixelBlend::Tint tints[] = {{255, 255, 255, 255}, {200, 120, 40, 255}, {255, 255, 255, 90}, {10, 250, 128, 3}};
    for (const PixelBlend::Tint& tint : tints) {
        for (int count = 1; count <= 7; ++count) {
            uint32_t texels[7], row[7], want[7];
            for (int i = 0; i < count; ++i) {
                texels[i] = next();
                if (i % 3 == 1) texels[i] |= 0xff000000u;  // some opaque
                if (i % 4 == 2) texels[i] &= 0x00ffffffu;  // some clear
                row[i] = next();
                const uint32_t t = texels[i];
                const uint32_t sa = PixelBlend::Scale(t >> 24, tint.a);
                const uint32_t sr = PixelBlend::Scale((t >> 16) & 0xff, tint.r);
                const uint32_t sg = PixelBlend::Scale((t >> 8) & 0xff, tint.g);
                const uint32_t sb = PixelBlend::Scale(t & 0xff, tint.b);
                const uint32_t d = row[i];
                want[i] = (Alpha(d >> 24, sa) << 24) | (Channel(sr, (d >> 16) & 0xff, sa) << 16) |
                          (Channel(sg, (d >> 8) & 0xff, sa) << 8) | Channel(sb, d & 0xff, sa);
            }
            if (tint.White()) {
                PixelBlend::TexelsOver<false>(row, texels, count, tint);
            } else {
                PixelBlend::TexelsOver<true>(row, texels, count, tint);
            }
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(row[i], want[i]) << std::hex << "texel " << texels[i] << " tint alpha " << tint.a << " at "
                                           << i << " of " << count;
            }
        }
    }
}

// A colour blended over a row, two pixels at a time.
TEST(PixelBlend, AColourOverARowBlendsEachPixelAsAlone) {
    uint32_t row[5] = {0xff000000u, 0xffffffffu, 0x80336699u, 0x00000000u, 0xff102030u};
    uint32_t want[5];
    for (int i = 0; i < 5; ++i) {
        const uint32_t d = row[i];
        want[i] = (Alpha(d >> 24, 184) << 24) | (Channel(20, (d >> 16) & 0xff, 184) << 16) |
                  (Channel(40, (d >> 8) & 0xff, 184) << 8) | Channel(60, d & 0xff, 184);
    }
    PixelBlend::OverRow(row, 5, 20, 40, 60, 184);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row[i], want[i]) << i;
}

}  // namespace
