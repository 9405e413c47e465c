#pragma once
// The pixels of a frame that must be drawn again: a few disjoint rectangles.
// Overlapping ones merge into their bounding box, and past a handful the
// whole set becomes one box, so the region stays cheap to walk.

#include <SDL.h>

#include <vector>

namespace Engine {

class DamageRegion {
public:
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    // Adds a rectangle (an empty one changes nothing).
    void Add(const SDL_Rect& r);
    // Whether some pixel of `r` is in the region.
    bool Intersects(const SDL_Rect& r) const;
    // Whether all of `r` lies in one rectangle of the region.
    bool Contains(const SDL_Rect& r) const;
    // Keeps only what lies within `area`.
    void ClipTo(const SDL_Rect& area);
    const std::vector<SDL_Rect>& Rects() const { return rects_; }

    static constexpr size_t kMaxRects = 8;

private:
    std::vector<SDL_Rect> rects_;
};

}  // namespace Engine
