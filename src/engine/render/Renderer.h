#pragma once
// Draws the loaded scenes' UI trees with SDL's renderer: sorting groups back
// to front (Canvas::SortingGroups), within a group the entities in tree
// order (children after their parent, siblings in order), skipping inactive
// ones; images (sprite or plain colour, tint, alpha, rotation and scale,
// horizontal / vertical / radial fill) and text labels (alignment, rich-text
// colours), with group opacity applied. It knows nothing of the game.
//
// Sprites are rasterised once at the size each image draws them and texts
// rendered once per content and style; both stay cached while they keep
// being drawn, and one that its image or label replaces (a new size, a new
// text) goes at once unless something else drew it in the same frame.
// On an offscreen surface a frame redraws only the pixels that can differ
// from the last one (see DrawList); the picture is the same as drawing it all.
// There, three more things keep a frame cheap, none of them changing a pixel:
// - below a big layer that changes every frame (a panel's turning light) a
//   picture of everything under it is kept (Backdrop), so the layer is drawn
//   over a copy of that picture instead of over the whole scene again;
// - a redrawn rectangle is cut around the opaque inside of a picture above
//   (a panel's body), and inside it only that picture and what lies on it
//   are drawn;
// - shapes, translucent fills and one-to-one copies of sprites and texts are
//   blended by hand into the surface's pixels (ScanlineFill, PixelBlend),
//   which is several times faster than SDL's software renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Backdrop.h"
#include "engine/render/DrawList.h"
typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Application;
class Canvas;
class Entity;
class Font;
class Image;
class ParticleSystem;
class RenderSurface;
class Sprite;
class TextLabel;

class Renderer {
public:
    explicit Renderer(RenderSurface& surface);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the surface (and presents it on a window).
    void Draw();
    // Makes the render stage draw every frame while enabled.
    void Install(Application& app);
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled) { enabled_ = enabled; }

    // The colour around the letterboxed game area and behind everything.
    void Background(Color letterbox, Color field) {
        letterbox_ = letterbox;
        field_ = field;
    }
    size_t CachedTextureCount() const { return cache_.size(); }
    // Whether an offscreen frame draws only what changed since the last one
    // (on by default); off, every frame draws everything.
    bool Incremental() const { return incremental_; }
    void Incremental(bool on) { incremental_ = on; }
    // Makes the next frame draw everything (after something else drew into
    // the surface).
    void Invalidate() { drawnSetup_.reset(); }
    // The font handles opened so far (one per font file).
    size_t OpenFontCount() const { return fonts_.size(); }
    // Drawing work of the last frame (commands carried out), for tests and benches.
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct Cached {
        uint64_t id = 0;  // never reused, unlike the texture's address
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
        bool readable = false;  // 32-bit ARGB pixels the scanline fill can read
        SDL_Rect opaqueRect{};  // the largest rectangle of opaque pixels, in texture pixels
        uint64_t lastFrame = 0;
    };

    void DrawGroup(Canvas& group);
    void DrawEntity(Entity& e, Canvas& group, bool groupRoot);
    void DrawImage(Image& image, Canvas& group);
    void DrawLabel(TextLabel& label, Canvas& group);
    void DrawParticles(const ParticleSystem& system, Canvas& group);
    // Recording: a command for the current clip, nullptr when nothing of
    // `bounds` is visible.
    DrawCommand* Add(DrawCommand::Kind kind, const void* owner, uint32_t part, const SDL_Rect& bounds);
    void AddFill(const void* owner, uint32_t part, const SDL_Rect& dst, SDL_Color c);
    bool AddAxisAligned(const void* owner, const Cached* texture, bool opaque, const std::vector<SDL_Vertex>& verts);
    bool AddTurned(const Image& image, const Cached& source, const std::vector<SDL_Vertex>& verts);
    void AddGeometry(const void* owner, const Cached* texture, std::vector<SDL_Vertex> verts);
    // Drawing: the recorded commands [begin, end) within one rectangle.
    size_t PrepareBackdrop(const SDL_Rect& area);
    void KeepBelow(size_t split, const SDL_Rect& area);
    static SDL_Rect ReachOf(const DrawCommand& c);
    void Replay(const SDL_Rect& rect, size_t begin, size_t end, int depth = 0);
    bool CutAtOpaque(const SDL_Rect& rect, size_t begin, size_t end, int depth);
    void Execute(const DrawCommand& c, const SDL_Rect& clip);
    // Whether shapes can be filled by scanline into the surface's pixels.
    bool ScanlineTarget() const;
    bool FillScanlines(const DrawCommand& c, const SDL_Rect& clip);
    // A one-to-one copy of a readable texture into the offscreen pixels;
    // false when it is left to SDL.
    bool CopyByHand(const DrawCommand& c, const SDL_Rect& clip);
    // The raster of `sprite` at a size, for the part (`owner`) drawing it.
    Cached* SpriteTexture(const void* owner, const Sprite& sprite, int width, int height);
    Cached* TextTexture(TextLabel& label, float pixelScale);
    TTF_Font* OpenFont(const std::shared_ptr<Font>& font, int pixelSize, int style);
    void Evict();
    // Drops the texture under `key`, which its owner has just replaced,
    // unless something drew it this frame.
    void DropReplaced(const std::string& key);
    // A translucent solid fill written straight into the offscreen surface.
    void BlendFillOffscreen(const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip);

    RenderSurface& surface_;
    bool enabled_ = true;
    Color letterbox_{0.05f, 0.04f, 0.03f, 1};
    Color field_{0, 0, 0, 1};
    std::unordered_map<std::string, Cached> cache_;
    // The sprite and size each image or particle system last drew and since
    // when, to tell a settled size from an animated one.
    struct SizeWatch {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;
        uint64_t sinceFrame = 0, lastFrame = 0;
        std::string lastKey;
    };
    std::unordered_map<const void*, SizeWatch> sizes_;
    // The screen angle each turned image was last drawn at and since when.
    struct TurnWatch {
        int halfDegrees = 0, width = 0, height = 0;
        uint64_t sinceFrame = 0, lastFrame = 0;
        std::string lastKey;
    };
    std::unordered_map<const Image*, TurnWatch> turns_;
    // The text texture each label last drew, so the one its new text or
    // size replaces is dropped at once.
    struct LabelWatch {
        uint64_t lastFrame = 0;
        std::string lastKey;
    };
    std::unordered_map<const TextLabel*, LabelWatch> labels_;
    struct OpenedFont {
        std::shared_ptr<const std::vector<uint8_t>> bytes;  // what the handle reads from
        TTF_Font* font = nullptr;
        int size = 0, style = 0;  // what the handle is set to now
    };
    std::unordered_map<const void*, OpenedFont> fonts_;  // by font file (its buffer)
    // What the surface shows: drawn from `previous_` (this frame's list is
    // `list_`) with this setup; a change of setup draws everything.
    struct Setup {
        SDL_Rect area;
        int width, height;
        SDL_Color letterbox, field;
        bool operator==(const Setup& o) const {
            auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
            return area.x == o.area.x && area.y == o.area.y && area.w == o.area.w && area.h == o.area.h &&
                   width == o.width && height == o.height && same(letterbox, o.letterbox) && same(field, o.field);
        }
    };
    std::unique_ptr<DrawList> list_, previous_;
    std::unique_ptr<DamageRegion> damage_;
    // The kept picture below an animated layer, and what of it changed.
    Backdrop backdrop_;
    DamageRegion below_;
    std::optional<Setup> drawnSetup_;
    bool incremental_ = true;
    SDL_Rect clip_{};  // while recording: the game area cut by the masks above
    uint64_t lastTextureId_ = 0;
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    int viewportX_ = 0, viewportY_ = 0;
};

}  // namespace Engine
