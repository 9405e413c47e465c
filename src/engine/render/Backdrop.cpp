#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Copies the rows of `rect` (cut to both surfaces) between two 32-bit surfaces.
void CopyRect(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& rect) {
    SDL_Rect bounds{0, 0, std::min(from.w, to.w), std::min(from.h, to.h)};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&rect, &bounds, &r)) return;
    const size_t bytes = static_cast<size_t>(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::memcpy(static_cast<uint8_t*>(to.pixels) + static_cast<ptrdiff_t>(y) * to.pitch + r.x * 4,
                    static_cast<const uint8_t*>(from.pixels) + static_cast<ptrdiff_t>(y) * from.pitch + r.x * 4, bytes);
    }
}

}  // namespace

Backdrop::~Backdrop() { Stop(); }

bool Backdrop::Start(int width, int height, const void* owner, uint32_t part) {
    Stop();
    pixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels_) return false;
    owner_ = owner;
    part_ = part;
    count_ = 0;
    return true;
}

void Backdrop::Stop() {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    owner_ = nullptr;
    part_ = 0;
    count_ = 0;
}

void Backdrop::Keep(const SDL_Surface& from, const SDL_Rect& rect) {
    if (pixels_) CopyRect(from, *pixels_, rect);
}

void Backdrop::Restore(SDL_Surface& to, const SDL_Rect& rect) const {
    if (pixels_) CopyRect(*pixels_, to, rect);
}

}  // namespace Engine
