#pragma once
// A kept picture of the drawing commands below an animated layer (a panel's
// turning light over a dimmed, mostly still scene): where the layer changes,
// a frame copies those pixels back and draws only the layer over them,
// instead of drawing everything below it again. The picture itself is kept
// up to date where something below the layer changes (the claw swinging
// under the dim), so it always is what drawing those commands would give.
//
// The layer starts at one command, known by its pairing key (owner, part);
// the picture holds every command before it, within a region of the
// surface (where the layer can reach), so it costs only the memory of that.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace Engine {

class Backdrop {
public:
    Backdrop() = default;
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    bool Active() const { return pixels_ != nullptr; }
    // Starts keeping a picture (32-bit ARGB) of `region` of the surface, of
    // what is drawn before the command keyed (owner, part); false without
    // memory or with an empty region.
    bool Start(const SDL_Rect& region, const void* owner, uint32_t part);
    // Drops the picture.
    void Stop();

    // The part of the surface the picture holds.
    const SDL_Rect& Region() const { return region_; }
    // Whether all of `rect` lies in the region.
    bool Holds(const SDL_Rect& rect) const;

    const void* SplitOwner() const { return owner_; }
    uint32_t SplitPart() const { return part_; }
    // How many commands the picture holds (those before the split in the
    // list drawn last).
    size_t Count() const { return count_; }
    void Count(size_t count) { count_ = count; }
    // The last frame in which the layer's first command changed.
    uint64_t LastChangedFrame() const { return lastChanged_; }
    void LastChangedFrame(uint64_t frame) { lastChanged_ = frame; }

    // Copies what of `rect` of the surface `from` (32-bit) lies in the
    // region into the picture.
    void Keep(const SDL_Surface& from, const SDL_Rect& rect);
    // Copies what of `rect` lies in the region from the picture into the
    // surface `to`.
    void Restore(SDL_Surface& to, const SDL_Rect& rect) const;

private:
    SDL_Surface* pixels_ = nullptr;
    SDL_Rect region_{0, 0, 0, 0};
    const void* owner_ = nullptr;
    uint32_t part_ = 0;
    size_t count_ = 0;
    uint64_t lastChanged_ = 0;
};

}  // namespace Engine
