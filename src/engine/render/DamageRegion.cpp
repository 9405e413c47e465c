/*
 * Maintains the list so that no two rectangles overlap: a new one absorbs those it meets before it
 * is stored, and clipping only shrinks what is there.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>

namespace Engine {

void DamageRegion::Add(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_Rect r = rect;
    // Merging can make the box reach others, so look again after each merge.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (SDL_HasIntersection(&rects_[i], &r)) {
                // A box from 0 to 10 joined with one from 5 to 12 spans 0 to 12 and can now meet
                // one starting at 11.
                SDL_UnionRect(&rects_[i], &r, &r);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    // The ninth rectangle triggers this, leaving one box around all nine.
    if (rects_.size() > kMaxRects) {
        SDL_Rect all = rects_[0];
        for (const SDL_Rect& other : rects_) SDL_UnionRect(&all, &other, &all);
        rects_.assign(1, all);
    }
}

bool DamageRegion::Intersects(const SDL_Rect& r) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& d) { return SDL_HasIntersection(&d, &r); });
}

bool DamageRegion::Contains(const SDL_Rect& r) const {
    // A rectangle lying across two neighbours gives false, even if together they cover it.
    return std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& d) {
        return r.x >= d.x && r.y >= d.y && r.x + r.w <= d.x + d.w && r.y + r.h <= d.y + d.h;
    });
}

void DamageRegion::ClipTo(const SDL_Rect& area) {
    for (SDL_Rect& r : rects_) {
        if (!SDL_IntersectRect(&r, &area, &r)) r = SDL_Rect{0, 0, 0, 0};
    }
    std::erase_if(rects_, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
}

}  // namespace Engine
