// The four-lanes-at-once blend gives, for every source alpha, source channel
// and destination channel, what blending each channel on its own gives: a
// lane that carried into its neighbour would tint the picture.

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

}  // namespace
