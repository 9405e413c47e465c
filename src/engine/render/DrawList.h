#pragma once
// A frame as a list of drawing commands, in drawing order, each with
// everything that decides its pixels. Comparing a frame's list with the
// last one's tells which pixels can have changed, so an offscreen surface
// (which keeps its pixels) needs only those drawn again.
//
// Why that gives the same picture as drawing everything: a pixel outside the
// damage is covered by the same commands, in the same order, with the same
// state as last frame, and every command sets a pixel from that pixel alone.
// Inside the damage, commands are replayed clipped to the damaged rectangle.
// Whole-pixel copies, fills and scanline-filled shapes clip exactly; a scaled
// or turned copy or one of SDL's triangle meshes may sample differently when
// cut, so the damage grows until such a command lies wholly inside it or
// wholly outside.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/DamageRegion.h"

namespace Engine {

struct DrawCommand {
    enum class Kind : uint8_t {
        Fill,       // `dst` in `color` with `blend`
        BlendFill,  // the same, blended by hand into the offscreen pixels
        Copy,       // `src` of the texture onto `dst`
        CopyTurned, // the whole texture onto `turnedDst`, turned by `degrees` about its centre
        Geometry,   // triangles `indices` over `verts`
    };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};  // fill colour, or the texture's colour and alpha mod
    SDL_Texture* texture = nullptr;
    uint64_t textureId = 0;  // tells textures apart even when an address is reused
    SDL_Rect src{}, dst{};
    SDL_FRect turnedDst{};
    double degrees = 0;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    int textureWidth = 0, textureHeight = 0;  // Geometry
    // The texture's pixels can be read by hand (32-bit ARGB, streaming).
    bool readable = false;
    // Pixels it overwrites, whatever lies below (a blended copy's opaque
    // inside), within `bounds`; empty when none are known.
    SDL_Rect opaque{};
    bool scanline = false;  // Geometry filled by ScanlineFill, which clips exactly
    SDL_Rect clip{};    // where it may draw: the game area cut by masks
    SDL_Rect bounds{};  // every pixel it can touch (within `clip`)
    // What drew it (and its number among that owner's commands), to pair it
    // with last frame's command; only a pairing, never dereferenced.
    const void* owner = nullptr;
    uint32_t part = 0;
    // Frames in a row, up to this one, in which it was new or looked
    // different from its pair in the frame before (set by DamageSince).
    uint32_t changedFrames = 0;

    // Same pixels from the same pixels below.
    bool SameLook(const DrawCommand& other) const;
    // Cut by any clip rectangle, it draws exactly the pixels of the uncut
    // command inside that rectangle.
    bool ExactWhenClipped() const;
    // Overwrites every pixel of `r`, whatever lies below.
    bool Covers(const SDL_Rect& r) const;
};

class DrawList {
public:
    std::vector<DrawCommand>& Commands() { return commands_; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    void Clear() { commands_.clear(); }

    // The pixels of `area` in which a picture of this list can differ from
    // one of `before` drawn over the same background; also counts each
    // command's changedFrames on from its pair's.
    void DamageSince(const DrawList& before, const SDL_Rect& area, DamageRegion& out);
    // The same for the first `count` commands of this list against the first
    // `beforeCount` of `before` (a picture of only those).
    void DamageSince(const DrawList& before, size_t count, size_t beforeCount, const SDL_Rect& area,
                     DamageRegion& out);

    // Grows `out` until each of the first `count` commands that cannot be
    // cut exactly lies wholly inside it or wholly outside.
    void Grow(DamageRegion& out, size_t count) const;
    // Whether every command of [begin, end) that reaches `rect` can be cut
    // exactly, so the rectangle can be drawn in pieces.
    bool CutsExactly(const SDL_Rect& rect, size_t begin, size_t end) const;

    // Where a layer of animation starts that is worth drawing over a kept
    // picture of everything below it: the lowest command that has changed
    // for `frames` frames running and covers at least `share` of `area`,
    // when what lies below it within its bounds costs at least `layers`
    // times as much to draw again as copying those pixels back would.
    // nullopt when there is none.
    std::optional<size_t> AnimatedLayerStart(const SDL_Rect& area, uint32_t frames, float share, float layers) const;
    // The index of the command paired with (owner, part), if it is drawn.
    std::optional<size_t> Find(const void* owner, uint32_t part) const;

private:
    void Damage(const DrawList& before, size_t count, size_t beforeCount, const SDL_Rect& area, DamageRegion& out,
                bool countChanges);

    struct Key {
        const void* owner;
        uint32_t part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) ^ (static_cast<size_t>(k.part) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::vector<DrawCommand> commands_;
    std::unordered_map<Key, size_t, KeyHash> index_;  // of `before`, reused
    std::vector<bool> matched_;
};

}  // namespace Engine
