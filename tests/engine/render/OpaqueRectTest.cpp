// The largest rectangle of fully opaque pixels in small pictures drawn as
// text ('#' opaque, '+' nearly opaque, '.' clear).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OpaqueRect.h"

using namespace Engine;

namespace {

// The width is taken from the first row, so the other rows must be at least as long. An empty list
// gives a 0 x 0 picture without touching that row.
SDL_Rect Find(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size()), width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    return LargestOpaqueRect(width, height, [&rows](int x, int y) {
        const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        // 254 is one short of opaque, the closest value that must still be refused.
        return c == '#' ? 255 : c == '+' ? 254 : 0;
    });
}

TEST(OpaqueRect, TheLargestRectangleOfOpaquePixels) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SDL_Rect want;
    };
    // Each want is x, y, width, height. In the disc the 4 x 4 middle (16 pixels) beats the two
    // full rows (12). In the nearly opaque case the top and bottom rows tie at 4, and the upper
    // one is expected.
    const Case cases[] = {
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"nothing opaque", {"...", "+++"}, {0, 0, 0, 0}},
        {"a disc", {"..##..", ".####.", "######", "######", ".####.", "..##.."}, {1, 1, 4, 4}},
        {"nearly opaque does not count", {"####", "#++#", "####"}, {0, 0, 4, 1}},
        {"a tall block beats a wide strip", {"#.....", "#.###.", "#.###.", "#.###.", "######"}, {2, 1, 3, 4}},
        {"touching the right and bottom edges", {"....", "..##", "..##"}, {2, 1, 2, 2}},
        {"a single pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = Find(c.rows);
        EXPECT_TRUE(r.x == c.want.x && r.y == c.want.y && r.w == c.want.w && r.h == c.want.h)
            << c.name << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

}  // namespace
