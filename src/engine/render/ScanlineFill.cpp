#include "engine/render/ScanlineFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/PixelBlend.h"

namespace Engine {
namespace {

constexpr int64_t kSub = 256;      // fixed-point steps per pixel
// At this limit a fixed-point coordinate reaches 2.56e8, so the edge products stay near 5e17 at
// most and fit in 64 bits.
constexpr float kFar = 1'000'000;  // pixels; points beyond are not filled this way

// C++ division truncates towards zero, which would shift edges left of or above the origin by one:
// -7 / 2 gives -3 and is lowered to -4 here. Divisors passed in are positive.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

struct Point {
    int64_t x, y;
};

// Texture coordinates at a pixel's centre: u = u0 + dudx * px + dudy * py.
struct Mapping {
    double u0 = 0, dudx = 0, dudy = 0, v0 = 0, dvdx = 0, dvdy = 0;
};

// Solves u and v as linear functions of position from one triangle by Cramer's rule. This holds
// for the whole fan only when its texture coordinates follow one such mapping. A fan without area
// gets the zero mapping instead of a division by zero.
Mapping MakeMapping(const std::vector<SDL_Vertex>& verts) {
    // The widest triangle of the fan gives the steadiest solution.
    size_t best = 1;
    double bestArea = -1;
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        const SDL_FPoint a = verts[0].position, b = verts[i].position, c = verts[i + 1].position;
        const double area = std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    const SDL_Vertex& A = verts[0];
    const SDL_Vertex& B = verts[best];
    const SDL_Vertex& C = verts[best + 1];
    const double x1 = double(B.position.x) - A.position.x, y1 = double(B.position.y) - A.position.y;
    const double x2 = double(C.position.x) - A.position.x, y2 = double(C.position.y) - A.position.y;
    const double det = x1 * y2 - x2 * y1;
    Mapping m;
    if (det == 0) return m;
    const double u1 = double(B.tex_coord.x) - A.tex_coord.x, u2 = double(C.tex_coord.x) - A.tex_coord.x;
    const double v1 = double(B.tex_coord.y) - A.tex_coord.y, v2 = double(C.tex_coord.y) - A.tex_coord.y;
    m.dudx = (u1 * y2 - u2 * y1) / det;
    m.dudy = (u2 * x1 - u1 * x2) / det;
    m.dvdx = (v1 * y2 - v2 * y1) / det;
    m.dvdy = (v2 * x1 - v1 * x2) / det;
    // Pixel centres sit half a pixel in.
    m.u0 = A.tex_coord.x + m.dudx * (0.5 - A.position.x) + m.dudy * (0.5 - A.position.y);
    m.v0 = A.tex_coord.y + m.dvdx * (0.5 - A.position.x) + m.dvdy * (0.5 - A.position.y);
    return m;
}

// Texture coordinates in fixed point, in texels: the texel column at pixel
// (px, py) is the integer part of u0 + dudx * (px - ox) + dudy * (py - oy)
// (likewise the row), with (ox, oy) a pixel of the shape itself. Integer
// sums are exact, so stepping along a row from any pixel gives each pixel
// the same texel as computing it alone: a cut fill stays the uncut one.
constexpr int kTexelBits = 24;
constexpr double kTexelOne = double(int64_t{1} << kTexelBits);
// Texels per pixel beyond this (a shape far below a pixel) are held at it,
// which keeps every product within 64 bits.
constexpr double kMaxTexelsPerPixel = 4096;

struct FixedMapping {
    int64_t u0 = 0, dudx = 0, dudy = 0, v0 = 0, dvdx = 0, dvdy = 0;
    int ox = 0, oy = 0;
};

FixedMapping MakeFixed(const Mapping& m, const SDL_Vertex& origin, int width, int height) {
    auto perPixel = [](double texels) {
        return std::llround(std::clamp(texels, -kMaxTexelsPerPixel, kMaxTexelsPerPixel) * kTexelOne);
    };
    FixedMapping f;
    f.ox = static_cast<int>(std::floor(origin.position.x));
    f.oy = static_cast<int>(std::floor(origin.position.y));
    f.dudx = perPixel(m.dudx * width);
    f.dudy = perPixel(m.dudy * width);
    f.dvdx = perPixel(m.dvdx * height);
    f.dvdy = perPixel(m.dvdy * height);
    // The texture coordinates at the origin pixel are those of the shape's
    // first point, give or take a pixel: small, except from the unheld
    // gradients of a nearly degenerate shape or coordinates far off the
    // texture. Held so llround stays in range and the steps from them within 64 bits.
    auto atOrigin = [](double texels) {
        constexpr double kMaxTexels = kMaxTexelsPerPixel * 65536;
        return std::llround(std::clamp(texels, -kMaxTexels, kMaxTexels) * kTexelOne);
    };
    f.u0 = atOrigin((m.u0 + m.dudx * f.ox + m.dudy * f.oy) * width);
    f.v0 = atOrigin((m.v0 + m.dvdx * f.ox + m.dvdy * f.oy) * height);
    return f;
}

struct Fill {
    SDL_Surface* target;
    SDL_Rect clip;
    const ScanlineTexture* texture;
    FixedMapping map;
    uint32_t cr, cg, cb, ca;
    // The row filler for this texture and tint (chosen once per fill).
    void (Fill::*span)(uint32_t* row, int py, int left, int right) const = nullptr;

    void Choose() {
        const bool white = cr == 255 && cg == 255 && cb == 255 && ca == 255;
        if (!texture) {
            span = &Fill::PlainSpan;
        } else {
            span = white ? &Fill::TexturedSpan<false> : &Fill::TexturedSpan<true>;
        }
    }

    // One colour: the tint itself.
    void PlainSpan(uint32_t* row, int, int left, int right) const {
        if (ca == 0) return;
        if (ca == 255) {
            std::fill(row + left, row + right + 1, 0xff000000u | (cr << 16) | (cg << 8) | cb);
            return;
        }
        PixelBlend::OverRow(row + left, right - left + 1, cr, cg, cb, ca);
    }

    // Nearest texels, tinted unless the tint is opaque white; two pixels at
    // a time, each exactly as it would be alone.
    template <bool kTinted>
    void TexturedSpan(uint32_t* row, int py, int left, int right) const {
        const int64_t dx = left - map.ox, dy = py - map.oy;
        int64_t u = map.u0 + map.dudx * dx + map.dudy * dy;
        int64_t v = map.v0 + map.dvdx * dx + map.dvdy * dy;
        const int64_t lastColumn = texture->width - 1, lastRow = texture->height - 1;
        auto texel = [&](int64_t tu, int64_t tv) {
            const int64_t tx = std::clamp<int64_t>(tu >> kTexelBits, 0, lastColumn);
            const int64_t ty = std::clamp<int64_t>(tv >> kTexelBits, 0, lastRow);
            return reinterpret_cast<const uint32_t*>(texture->pixels + ty * texture->pitch)[tx];
        };
        const PixelBlend::Tint tint{cr, cg, cb, ca};
        const PixelBlend::PixelPair lanes = tint.Lanes();
        int px = left;
        for (; px < right; px += 2, u += 2 * map.dudx, v += 2 * map.dvdx) {
            PixelBlend::TexelsOverPair<kTinted>(row + px, texel(u, v), texel(u + map.dudx, v + map.dvdx), lanes);
        }
        if (px == right) row[px] = PixelBlend::TexelOver<kTinted>(row[px], texel(u, v), tint);
    }

    void Span(int py, int left, int right) const {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<ptrdiff_t>(py) * target->pitch);
        (this->*span)(row, py, left, right);
    }

    void Triangle(Point p0, Point p1, Point p2) const {
        const int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        if (area == 0) return;
        // After the swap the area is positive for either winding, so the inside lies on the same
        // side of all three edges.
        if (area < 0) std::swap(p1, p2);
        struct Edge {
            int64_t dx, dy, ax, ay, bias;
        };
        Edge edges[3];
        const Point pts[3] = {p0, p1, p2};
        for (int i = 0; i < 3; ++i) {
            const Point a = pts[i], b = pts[(i + 1) % 3];
            Edge& e = edges[i];
            e.dx = b.x - a.x;
            e.dy = b.y - a.y;
            e.ax = a.x;
            e.ay = a.y;
            // An edge shared by two triangles runs opposite ways in them, so
            // exactly one of them owns the pixel centres on it.
            const bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
            e.bias = topLeft ? 0 : 1;
        }
        const int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
        // Only rows whose centre lies within the triangle's height count. From minY 300 to maxY
        // 600 that is row 1 alone, with its centre at 384.
        const int64_t firstRow = std::max<int64_t>(clip.y, CeilDiv(minY - kSub / 2, kSub));
        const int64_t lastRow = std::min<int64_t>(clip.y + clip.h - 1, FloorDiv(maxY - kSub / 2, kSub));
        for (int64_t py = firstRow; py <= lastRow; ++py) {
            const int64_t yc = py * kSub + kSub / 2;
            // The run starts as the full clip width and each edge can only shorten it.
            int64_t left = clip.x, right = clip.x + clip.w - 1;
            bool empty = false;
            for (const Edge& e : edges) {
                // Inside when dx * (yc - ay) - dy * (xc - ax) >= bias.
                const int64_t k = e.dx * (yc - e.ay) + e.dy * e.ax;
                // Solves the edge test for xc, then for the pixel. An edge at x = 640 (2.5 pixels)
                // falls on the centre of pixel 2: as a right edge its bias of 1 ends the run at
                // pixel 1, as a left edge the run starts at pixel 2.
                if (e.dy > 0) {
                    right = std::min(right, FloorDiv(FloorDiv(k - e.bias, e.dy) - kSub / 2, kSub));
                } else if (e.dy < 0) {
                    // A horizontal edge sets no limit in x; it accepts or rejects the row as a
                    // whole.
                    left = std::max(left, CeilDiv(CeilDiv(e.bias - k, -e.dy) - kSub / 2, kSub));
                } else if (k < e.bias) {
                    empty = true;
                }
            }
            if (!empty && left <= right) Span(static_cast<int>(py), static_cast<int>(left), static_cast<int>(right));
        }
    }
};

}  // namespace

bool ScanlineFillable(const std::vector<SDL_Vertex>& verts) {
    if (verts.size() < 3) return false;
    const SDL_Color c = verts[0].color;
    for (const SDL_Vertex& v : verts) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || std::fabs(v.position.x) > kFar ||
            std::fabs(v.position.y) > kFar || !std::isfinite(v.tex_coord.x) || !std::isfinite(v.tex_coord.y)) {
            return false;
        }
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    }
    return true;
}

void ScanlineFill(SDL_Surface* target, const SDL_Rect& clip, const std::vector<SDL_Vertex>& verts,
                  const ScanlineTexture* texture) {
    SDL_Rect area{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
    const SDL_Color c = verts[0].color;
    const FixedMapping map =
        texture ? MakeFixed(MakeMapping(verts), verts[0], texture->width, texture->height) : FixedMapping{};
    Fill fill{target, area, texture, map, c.r, c.g, c.b, c.a};
    fill.Choose();
    auto fixed = [](const SDL_Vertex& v) {
        return Point{std::llround(double(v.position.x) * kSub), std::llround(double(v.position.y) * kSub)};
    };
    const Point first = fixed(verts[0]);
    for (size_t i = 1; i + 1 < verts.size(); ++i) fill.Triangle(first, fixed(verts[i]), fixed(verts[i + 1]));
}

}  // namespace Engine
