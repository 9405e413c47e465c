// Shapes filled row by row into ARGB pixels: the fan's triangles share edges
// without seams, the texture lands where its coordinates say, and a fill cut
// into pieces by clip rectangles is the uncut fill.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScanlineFill.h"

using namespace Engine;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Opaque black, so an undrawn pixel reads exactly 0xff000000 and the tests can compare raw 32-bit
// values. The returned handle frees the surface.
Surface Blank(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, 0xff000000u);
    return s;
}

// The pitch counts bytes, so the row is stepped on a byte pointer before the cast to pixels.
// Nothing checks the range: x and y must lie on the surface.
uint32_t At(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch)[x];
}

SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
}

TEST(ScanlineFill, AFanOfTrianglesBlendsEveryPixelOnceWithoutSeams) {
    // A translucent octagon, eight triangles from its first corner.
    std::vector<SDL_Vertex> fan;
    // White at alpha 128 over black gives 0x80 in each channel. A second blend on a shared edge
    // would give about 0xc0, so an overlap shows up as another colour.
    const SDL_Color half{255, 255, 255, 128};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4 + 0.3f;
        fan.push_back(V(50 + 40.3f * std::cos(a), 50 + 40.3f * std::sin(a), 0, 0, half));
    }
    ASSERT_TRUE(ScanlineFillable(fan));
    Surface s = Blank(100, 100);
    ScanlineFill(s.get(), SDL_Rect{0, 0, 100, 100}, fan, nullptr);
    int drawn = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = At(*s, x, y);
            // Black pixels are passed over, so this loop catches double blending only; pixels left
            // out show up in the count below.
            if (p == 0xff000000u) continue;
            ++drawn;
            ASSERT_EQ(p, 0xff808080u) << "blended once at " << x << "," << y;
        }
    }
    // The octagon's area, give or take its outline.
    const float area = 2 * std::sqrt(2.0f) * 40.3f * 40.3f;
    // A regular octagon with corner radius r covers 2 * sqrt(2) * r * r, here about 4594 pixels,
    // with some 184 allowed either way.
    EXPECT_NEAR(drawn, area, 0.04 * area);
}

TEST(ScanlineFill, TexelsLandWhereTheTextureCoordinatesSay) {
    // 2 x 2 texels: red, green / blue, white.
    const uint32_t texels[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    const ScanlineTexture texture{reinterpret_cast<const uint8_t*>(texels), 8, 2, 2};
    // Each texel covers 20 x 20 pixels. Pixel 15 has its centre at 15.5, so u = 5.5 / 40 = 0.14,
    // the left texel; pixel 45 gives 0.89, the right one.
    const std::vector<SDL_Vertex> quad = {V(10, 10, 0, 0), V(50, 10, 1, 0), V(50, 50, 1, 1), V(10, 50, 0, 1)};
    Surface s = Blank(60, 60);
    ScanlineFill(s.get(), SDL_Rect{0, 0, 60, 60}, quad, &texture);
    EXPECT_EQ(At(*s, 15, 15), 0xffff0000u);
    EXPECT_EQ(At(*s, 45, 15), 0xff00ff00u);
    EXPECT_EQ(At(*s, 15, 45), 0xff0000ffu);
    EXPECT_EQ(At(*s, 45, 45), 0xffffffffu);
    EXPECT_EQ(At(*s, 9, 20), 0xff000000u) << "outside";
    EXPECT_EQ(At(*s, 50, 20), 0xff000000u) << "the right edge's pixel centres are outside";
    EXPECT_EQ(At(*s, 49, 20), 0xff00ff00u);
}

TEST(ScanlineFill, AFillCutIntoPiecesIsTheWholeFill) {
    const uint32_t texels[4] = {0x80ff0000u, 0xff00ff00u, 0xff0000ffu, 0x40ffffffu};
    const ScanlineTexture texture{reinterpret_cast<const uint8_t*>(texels), 8, 2, 2};
    // A quad turned by 17 degrees, tinted and translucent.
    std::vector<SDL_Vertex> quad;
    const float c = std::cos(17 * kDegToRad), sn = std::sin(17 * kDegToRad);
    const float corners[4][2] = {{-30, -20}, {30, -20}, {30, 20}, {-30, 20}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        quad.push_back(V(40.4f + corners[i][0] * c - corners[i][1] * sn, 40.7f + corners[i][0] * sn + corners[i][1] * c,
                         uv[i][0], uv[i][1], SDL_Color{200, 180, 255, 220}));
    }
    Surface whole = Blank(80, 80), pieces = Blank(80, 80);
    ScanlineFill(whole.get(), SDL_Rect{0, 0, 80, 80}, quad, &texture);
    // The four rectangles tile the 80 x 80 surface without overlap and meet at (37, 41), near the
    // quad's middle, so each cuts through it. Edges and texture coordinates must therefore not
    // depend on where the clip starts, and a pixel drawn by two pieces would be blended twice.
    for (SDL_Rect piece : {SDL_Rect{0, 0, 37, 41}, SDL_Rect{37, 0, 43, 41}, SDL_Rect{0, 41, 37, 39},
                           SDL_Rect{37, 41, 43, 39}}) {
        ScanlineFill(pieces.get(), piece, quad, &texture);
    }
    EXPECT_EQ(std::memcmp(whole->pixels, pieces->pixels, static_cast<size_t>(whole->pitch) * 80), 0);
}

TEST(ScanlineFill, ShapesOfSeveralColoursOrFarOffAreLeftToTheRenderer) {
    std::vector<SDL_Vertex> shape = {V(0, 0, 0, 0), V(10, 0, 1, 0), V(10, 10, 1, 1)};
    EXPECT_TRUE(ScanlineFillable(shape));
    shape[1].color.r = 0;
    EXPECT_FALSE(ScanlineFillable(shape));
    // Restored so that the NaN alone can cause the next refusal.
    shape[1].color.r = 255;
    shape[2].position.x = NAN;
    EXPECT_FALSE(ScanlineFillable(shape));
    // Equal colours and finite positions, but two corners make no triangle.
    EXPECT_FALSE(ScanlineFillable({V(0, 0, 0, 0), V(1, 1, 0, 0)}));
}

// A textured shape whose mapping is nearly singular (all but collinear) or
// whose coordinates lie far off the texture draws only texels of it, only
// within its bounds.
TEST(ScanlineFill, ANearlyDegenerateOrFarMappedShapeStaysInItsBounds) {
    const uint32_t texels[4] = {0xffff0000u, 0xffff0000u, 0xffff0000u, 0xffff0000u};
    const ScanlineTexture texture{reinterpret_cast<const uint8_t*>(texels), 8, 2, 2};
    // The first shape is 1e-20 high, so v changes by 1e20 per pixel down. The second is one float
    // step high, with its base on the centres of row 10. In the third, floats near 1e15 are
    // 67108864 apart, so subtracting 64 changes nothing and u is the same at all corners, far
    // beyond the range of a 32-bit texel index.
    const std::vector<std::vector<SDL_Vertex>> shapes = {
        {V(0, 0, 0, 0), V(90, 0, 1, 0), V(45, 1e-20f, 0, 1)},                      // a line at the origin
        {V(0.5f, 10.5f, 0, 0), V(80.5f, 10.5f, 1, 0), V(40.5f, 10.5000006f, 0, 1)},  // a hair through pixel centres
        {V(10, 20, 1e15f, 0), V(60, 20, 1e15f - 64, 0), V(10, 30, 1e15f, 1)},        // far off the texture
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        Surface s = Blank(100, 40);
        ScanlineFill(s.get(), SDL_Rect{0, 0, 100, 40}, shapes[i], &texture);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const SDL_Vertex& v : shapes[i]) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        int stray = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 100; ++x) {
                const uint32_t p = At(*s, x, y);
                // Tests whether the pixel's square overlaps the bounding box, not whether its
                // centre is inside. For the second shape only row 10 passes: 11 > 10.5 and 10 <
                // 10.500001.
                const bool inside = x + 1 > minX && x < maxX && y + 1 > minY && y < maxY;
                // A pixel left black is accepted anywhere, as a sliver may cover no centre. A
                // drawn one must be inside and pure red, the colour of all four texels.
                if (p != 0xff000000u && (!inside || p != 0xffff0000u)) ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "shape " << i;
    }
}

}  // namespace
