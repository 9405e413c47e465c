/*
 * Holds a copy of one region of a surface so that those pixels can be put back without drawing
 * them again. Start allocates the picture without filling it; Keep then copies pixels in from a
 * surface and Restore copies them out. Both take surface coordinates and shift them by the
 * region's corner.
 */
#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Copies the rows of `rect` (in `from`'s pixels) to `at` in `to`, both 32-bit.
void CopyRows(const SDL_Surface& from, const SDL_Rect& rect, SDL_Surface& to, int atX, int atY) {
    const size_t bytes = static_cast<size_t>(rect.w) * 4;
    for (int y = 0; y < rect.h; ++y) {
        std::memcpy(static_cast<uint8_t*>(to.pixels) + static_cast<ptrdiff_t>(atY + y) * to.pitch + atX * 4,
                    static_cast<const uint8_t*>(from.pixels) + static_cast<ptrdiff_t>(rect.y + y) * from.pitch +
                        rect.x * 4,
                    bytes);
    }
}

}  // namespace

Backdrop::~Backdrop() { Stop(); }

bool Backdrop::Start(const SDL_Rect& region, const void* owner, uint32_t part) {
    // The old picture goes first, so a failed start leaves none and Active() is false.
    Stop();
    if (region.w <= 0 || region.h <= 0) return false;
    pixels_ = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels_) return false;
    region_ = region;
    owner_ = owner;
    part_ = part;
    count_ = 0;
    return true;
}

void Backdrop::Stop() {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    region_ = SDL_Rect{0, 0, 0, 0};
    owner_ = nullptr;
    part_ = 0;
    count_ = 0;
}

bool Backdrop::Holds(const SDL_Rect& r) const {
    return pixels_ && r.x >= region_.x && r.y >= region_.y && r.x + r.w <= region_.x + region_.w &&
           r.y + r.h <= region_.y + region_.h;
}

void Backdrop::Keep(const SDL_Surface& from, const SDL_Rect& rect) {
    SDL_Rect bounds{0, 0, from.w, from.h}, r{};
    // CopyRows checks no limits, so the rectangle is first cut to the region and then to the
    // surface; an empty overlap copies nothing.
    if (!pixels_ || !SDL_IntersectRect(&rect, &region_, &r) || !SDL_IntersectRect(&r, &bounds, &r)) return;
    CopyRows(from, r, *pixels_, r.x - region_.x, r.y - region_.y);
}

void Backdrop::Restore(SDL_Surface& to, const SDL_Rect& rect) const {
    SDL_Rect bounds{0, 0, to.w, to.h}, r{};
    if (!pixels_ || !SDL_IntersectRect(&rect, &region_, &r) || !SDL_IntersectRect(&r, &bounds, &r)) return;
    // With the region at (100, 50), surface pixel (120, 60) is picture pixel (20, 10).
    const SDL_Rect source{r.x - region_.x, r.y - region_.y, r.w, r.h};
    CopyRows(*pixels_, source, to, r.x, r.y);
}

}  // namespace Engine
