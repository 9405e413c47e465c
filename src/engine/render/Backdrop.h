#pragma once
// A kept picture of the drawing commands below an animated layer (a panel's
// turning light over a dimmed, mostly still scene): where the layer changes,
// a frame copies those pixels back and draws only the layer over them,
// instead of drawing everything below it again. The picture itself is kept
// up to date where something below the layer changes (the claw swinging
// under the dim), so it always is what drawing those commands would give.
//
// The layer starts at one command, known by its pairing key (owner, part);
// the picture holds every command before it.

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
    // Starts keeping a picture (32-bit ARGB, of the given size) of what is
    // drawn before the command keyed (owner, part); false without memory.
    bool Start(int width, int height, const void* owner, uint32_t part);
    // Drops the picture.
    void Stop();

    const void* SplitOwner() const { return owner_; }
    uint32_t SplitPart() const { return part_; }
    // How many commands the picture holds (those before the split in the
    // list drawn last).
    size_t Count() const { return count_; }
    void Count(size_t count) { count_ = count; }
    // The last frame in which the layer's first command changed.
    uint64_t LastChangedFrame() const { return lastChanged_; }
    void LastChangedFrame(uint64_t frame) { lastChanged_ = frame; }

    // Copies `rect` of `from` (32-bit, the picture's size) into the picture.
    void Keep(const SDL_Surface& from, const SDL_Rect& rect);
    // Copies `rect` of the picture into `to`.
    void Restore(SDL_Surface& to, const SDL_Rect& rect) const;

private:
    SDL_Surface* pixels_ = nullptr;
    const void* owner_ = nullptr;
    uint32_t part_ = 0;
    size_t count_ = 0;
    uint64_t lastChanged_ = 0;
};

}  // namespace Engine
