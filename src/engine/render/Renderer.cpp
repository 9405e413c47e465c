#include "engine/render/Renderer.h"

#include "engine/media/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/render/OpaqueRect.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScanlineFill.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
namespace {

// Cached textures not drawn for this many frames are dropped.
constexpr uint64_t kEvictAfterFrames = 120;
// Frames a sprite's drawn size must hold before it is rasterised at that size.
constexpr uint64_t kSettleFrames = 3;
// A layer of animation drawn over a kept picture of what is below it has
// changed for this many frames running (half a second: a turning light, not
// a panel fading in), covers at least this share of the game area, and
// drawing what is below again would cost at least this many copies of its
// pixels.
constexpr uint32_t kLayerFrames = 30;
constexpr float kLayerShare = 0.125f;
constexpr float kLayerCost = 2.0f;
// A rectangle is cut around an opaque picture covering at least 1 / this
// of it, at most this many times over.
constexpr long kCutShare = 8;
constexpr int kMaxCuts = 3;
// Raster sizes are rounded up to this step, so a scale tween does not make a
// new texture every frame.
constexpr int kSizeStep = 1;

SDL_Color ToSdl(Color c) {
    auto b = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The raster size for a drawn size: the nearest whole pixel, so a sprite
// drawn at 110.00001 pixels is copied one to one, not stretched from 111.
int RasterSize(float pixels) {
    int p = std::max(1, static_cast<int>(std::lround(pixels)));
    p = (p + kSizeStep - 1) / kSizeStep * kSizeStep;
    return std::min(p, 4096);
}

// A span of the screen in whole pixels: the nearest pixel edges; a drawn
// size within half a pixel of `exact` (the texture's own) is taken as it.
void SnapSpan(float from, float to, int exact, int& start, int& length) {
    start = static_cast<int>(std::lround(from));
    if (exact > 0 && std::fabs((to - from) - static_cast<float>(exact)) < 0.5f) {
        length = exact;
    } else {
        length = static_cast<int>(std::lround(to)) - start;
    }
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{0, 0, 0, 0};
    return out;
}

// `outer` in pieces: `inner` (which lies in it) first, then the bands above,
// below, left and right of it that are not empty; returns how many.
int Around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Rect (&pieces)[5]) {
    const SDL_Rect all[5] = {
        inner,
        SDL_Rect{outer.x, outer.y, outer.w, inner.y - outer.y},
        SDL_Rect{outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
        SDL_Rect{outer.x, inner.y, inner.x - outer.x, inner.h},
        SDL_Rect{inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h},
    };
    int count = 0;
    for (const SDL_Rect& piece : all) {
        if (piece.w > 0 && piece.h > 0) pieces[count++] = piece;
    }
    return count;
}

// The whole pixels that the points can touch, with a pixel to spare for
// the rasteriser's rounding.
SDL_Rect BoundsOf(const std::vector<SDL_Vertex>& verts) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const SDL_Vertex& v : verts) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Whether every pixel is fully opaque: such textures are copied without
// blending, which the software renderer otherwise does per pixel.
bool AllOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

// On an offscreen surface a streaming texture in 32-bit ARGB, whose pixels
// the scanline fill and the hand-written copy read directly.
SDL_Texture* TextureFromRgba(SDL_Renderer* r, const uint8_t* rgba, int w, int h, int pitch, bool readable) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // In the target's own pixel format, so copies need no conversion.
    SDL_Texture* t = nullptr;
    SDL_RendererInfo info{};
    Uint32 target = SDL_PIXELFORMAT_ARGB8888;
    if (!readable && SDL_GetRendererInfo(r, &info) == 0 && info.num_texture_formats > 0) target = info.texture_formats[0];
    if (SDL_ISPIXELFORMAT_ALPHA(target)) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, target, 0)) {
            if (readable) {
                t = SDL_CreateTexture(r, target, SDL_TEXTUREACCESS_STREAMING, w, h);
                if (t && SDL_UpdateTexture(t, nullptr, converted->pixels, converted->pitch) != 0) {
                    SDL_DestroyTexture(t);
                    t = nullptr;
                }
            } else {
                t = SDL_CreateTextureFromSurface(r, converted);
            }
            SDL_FreeSurface(converted);
        }
    }
    if (!t) t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Pictures smaller than this (in pixels) are not searched for an opaque
// inside: what it would save is small.
constexpr int kOpaqueSearchPixels = 64 * 64;

SDL_Rect OpaqueInside(const SpritePixels& px) {
    if (px.width * px.height < kOpaqueSearchPixels) return SDL_Rect{0, 0, 0, 0};
    const uint8_t* rgba = px.rgba.data();
    const int width = px.width;
    return LargestOpaqueRect(px.width, px.height, [rgba, width](int x, int y) {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    });
}

// Whether the texture's pixels can be read by hand.
bool Readable(SDL_Texture* t) {
    Uint32 format = 0;
    int access = 0;
    return t && SDL_QueryTexture(t, &format, &access, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
           access == SDL_TEXTUREACCESS_STREAMING;
}

}  // namespace

Renderer::Renderer(RenderSurface& surface)
    : surface_(surface), list_(std::make_unique<DrawList>()), previous_(std::make_unique<DrawList>()),
      damage_(std::make_unique<DamageRegion>()) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("text rendering unavailable: ") + TTF_GetError());
}

Renderer::~Renderer() {
    for (auto& [key, c] : cache_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
    }
    for (auto& [key, f] : fonts_) {
        if (f.font) TTF_CloseFont(f.font);
    }
}

void Renderer::Install(Application& app) {
    app.SetStage(Application::Stage::Render, [this] {
        if (enabled_) Draw();
    });
}

// A frame in two passes: the tree is walked into a list of drawing commands
// (rasterising what is new on the way), then the commands are carried out,
// on an offscreen surface only where the picture can differ from the last
// frame's.
void Renderer::Draw() {
    SDL_Renderer* r = surface_.Renderer();
    if (!r) return;
    ++frame_;
    drawCalls_ = 0;
    RenderSurface::Viewport vp = surface_.GameViewport();
    viewportX_ = vp.x;
    viewportY_ = vp.y;
    if (Screen::Width() != vp.width || Screen::Height() != vp.height) Screen::Size(vp.width, vp.height);
    const SDL_Rect area{vp.x, vp.y, vp.width, vp.height};

    std::swap(list_, previous_);
    list_->Clear();
    clip_ = area;
    for (Canvas* group : Canvas::SortingGroups()) {
        if (group && group->IsActiveAndEnabled()) DrawGroup(*group);
    }

    const Setup setup{area, surface_.Width(), surface_.Height(), ToSdl(letterbox_), ToSdl(field_)};
    // Only an offscreen surface keeps its pixels from frame to frame.
    const bool retained = incremental_ && surface_.OffscreenPixels() && drawnSetup_ && *drawnSetup_ == setup;
    SDL_RenderSetViewport(r, nullptr);
    // Each full-surface pass costs about as much as a whole layer of the
    // scene, so the letterbox bars are cleared only when there are any.
    if (!retained && (vp.x != 0 || vp.y != 0 || vp.width != surface_.Width() || vp.height != surface_.Height())) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, setup.letterbox.r, setup.letterbox.g, setup.letterbox.b, 255);
        SDL_RenderClear(r);
    }
    damage_->Clear();
    size_t layer = 0;
    if (retained) {
        list_->DamageSince(*previous_, area, *damage_);
        layer = PrepareBackdrop(area);
    } else {
        backdrop_.Stop();
        damage_->Add(area);
    }
    for (const SDL_Rect& rect : damage_->Rects()) Replay(rect, layer, list_->Commands().size());
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    surface_.Present();
    drawnSetup_ = setup;
    Evict();
}

// Keeps, starts, moves or drops the kept picture below the animated layer
// and brings it up to date; returns the index of the layer's first command
// (0: no kept picture, everything is drawn from the field colour up). On
// return the damage covers every pixel the picture's drawing touched.
size_t Renderer::PrepareBackdrop(const SDL_Rect& area) {
    const std::optional<size_t> wanted = list_->AnimatedLayerStart(area, kLayerFrames, kLayerShare, kLayerCost);
    std::optional<size_t> split;
    if (backdrop_.Active()) split = list_->Find(backdrop_.SplitOwner(), backdrop_.SplitPart());
    if (wanted && wanted != split) {
        // A new layer (or one lower down): the picture below it is drawn
        // whole once, where the layer can reach.
        const DrawCommand& first = list_->Commands()[*wanted];
        if (!backdrop_.Start(Intersection(ReachOf(first), area), first.owner, first.part)) return 0;
        backdrop_.Count(*wanted);
        backdrop_.LastChangedFrame(frame_);
        below_.Clear();
        below_.Add(backdrop_.Region());
        list_->Grow(below_, *wanted);
        KeepBelow(*wanted, area);
        return *wanted;
    }
    if (!split || *split == 0) {
        backdrop_.Stop();
        return 0;
    }
    // A layer that has stood still for a while gives its memory back.
    if (list_->Commands()[*split].changedFrames > 0) backdrop_.LastChangedFrame(frame_);
    if (frame_ - backdrop_.LastChangedFrame() > kEvictAfterFrames) {
        backdrop_.Stop();
        return 0;
    }
    // What changed below the layer is drawn again into the picture.
    below_.Clear();
    list_->DamageSince(*previous_, *split, backdrop_.Count(), area, below_);
    backdrop_.Count(*split);
    KeepBelow(*split, area);
    return *split;
}

// Draws the commands before `split` into the surface within `below_` and
// keeps what of it lies in the picture's region; the frame then draws those
// pixels again, as they now show only what is below the layer.
void Renderer::KeepBelow(size_t split, const SDL_Rect& area) {
    bool drawn = false;
    for (const SDL_Rect& rect : below_.Rects()) {
        if (!SDL_HasIntersection(&rect, &backdrop_.Region())) continue;  // the frame draws it anyway
        Replay(rect, 0, split);
        drawn = true;
    }
    if (!drawn) return;
    SDL_RenderFlush(surface_.Renderer());
    for (const SDL_Rect& rect : below_.Rects()) {
        backdrop_.Keep(*surface_.OffscreenPixels(), rect);
        damage_->Add(rect);
    }
    list_->DamageSince(*previous_, area, *damage_);
}

// Every pixel a command could reach turned about its centre: the square
// around the circle through its farthest point (a light that turns stays
// inside it at every angle).
SDL_Rect Renderer::ReachOf(const DrawCommand& c) {
    double cx = c.bounds.x + c.bounds.w / 2.0, cy = c.bounds.y + c.bounds.h / 2.0;
    double radius = std::hypot(c.bounds.w, c.bounds.h) / 2;
    if (!c.verts.empty()) {
        cx = cy = 0;
        for (const SDL_Vertex& v : c.verts) {
            cx += v.position.x / static_cast<double>(c.verts.size());
            cy += v.position.y / static_cast<double>(c.verts.size());
        }
        radius = 0;
        for (const SDL_Vertex& v : c.verts) radius = std::max(radius, std::hypot(v.position.x - cx, v.position.y - cy));
    }
    const int x0 = static_cast<int>(std::floor(cx - radius)) - 1, y0 = static_cast<int>(std::floor(cy - radius)) - 1;
    const int x1 = static_cast<int>(std::ceil(cx + radius)) + 1, y1 = static_cast<int>(std::ceil(cy + radius)) + 1;
    SDL_Rect reach{x0, y0, x1 - x0, y1 - y0};
    SDL_UnionRect(&reach, &c.bounds, &reach);
    return reach;
}

// Draws the commands [begin, end) that reach `rect`, clipped to it, over
// the field colour, or with `begin` > 0 over the kept picture of the
// commands before it; in incremental mode it starts at the last command
// that covers the whole rectangle with opaque pixels (nothing below it
// shows), or cuts the rectangle where such a command covers much of it.
void Renderer::Replay(const SDL_Rect& rect, size_t begin, size_t end, int depth) {
    // The kept picture holds only its region: around it everything is drawn,
    // in pieces where that cuts exactly, else the rectangle whole from the field up.
    if (begin > 0 && !backdrop_.Holds(rect)) {
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&rect, &backdrop_.Region(), &inside) || !list_->CutsExactly(rect, 0, end)) {
            Replay(rect, 0, end, depth);
            return;
        }
        SDL_Rect pieces[5];
        const int count = Around(rect, inside, pieces);
        for (int i = 0; i < count; ++i) Replay(pieces[i], i == 0 ? begin : 0, end, depth);
        return;
    }
    SDL_Renderer* r = surface_.Renderer();
    const std::vector<DrawCommand>& commands = list_->Commands();
    size_t first = begin;
    bool covered = false;
    if (incremental_) {
        for (size_t i = end; i-- > begin;) {
            if (commands[i].Covers(rect)) {
                first = i;
                covered = true;
                break;
            }
        }
        if (!covered && depth < kMaxCuts && CutAtOpaque(rect, begin, end, depth)) return;
    }
    if (!covered && begin > 0) {
        SDL_RenderFlush(r);  // queued draws land first
        backdrop_.Restore(*surface_.OffscreenPixels(), rect);
    } else if (!covered) {
        const SDL_Color bg = ToSdl(field_);
        SDL_RenderSetClipRect(r, &rect);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r, &rect);
    }
    for (size_t i = first; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (!SDL_HasIntersection(&c.bounds, &rect)) continue;
        Execute(c, Intersection(c.clip, rect));
    }
}

// A picture with an opaque inside over a good part of `rect` (a panel's
// body): the part inside is drawn from that picture up, the rest around it
// in up to four bands, each as Replay does. Only where every command there
// cuts exactly, so the pieces make the whole; false when it does not cut.
bool Renderer::CutAtOpaque(const SDL_Rect& rect, size_t begin, size_t end, int depth) {
    const std::vector<DrawCommand>& commands = list_->Commands();
    const long minPixels = static_cast<long>(rect.w) * rect.h / kCutShare;
    SDL_Rect best{0, 0, 0, 0};
    long bestPixels = 0;
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (!SDL_HasIntersection(&c.bounds, &rect)) continue;
        if (!c.ExactWhenClipped()) return false;  // the rectangle is drawn whole
        SDL_Rect inner{};
        if (c.opaque.w <= 0 || !SDL_IntersectRect(&c.opaque, &rect, &inner)) continue;
        const long pixels = static_cast<long>(inner.w) * inner.h;
        if (pixels >= minPixels && pixels >= bestPixels) {  // the higher one of two alike
            best = inner;
            bestPixels = pixels;
        }
    }
    if (bestPixels == 0) return false;
    SDL_Rect pieces[5];
    const int count = Around(rect, best, pieces);
    for (int i = 0; i < count; ++i) Replay(pieces[i], begin, end, depth + 1);
    return true;
}

void Renderer::Execute(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_Renderer* r = surface_.Renderer();
    SDL_RenderSetClipRect(r, &clip);
    if (c.texture) {
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
    }
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_RenderFillRect(r, &c.dst);
            break;
        case DrawCommand::Kind::BlendFill: BlendFillOffscreen(c.dst, c.color, clip); break;
        case DrawCommand::Kind::Copy:
            if (c.readable && CopyByHand(c, clip)) break;
            SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
            break;
        case DrawCommand::Kind::CopyTurned:
            SDL_RenderCopyExF(r, c.texture, nullptr, &c.turnedDst, c.degrees, nullptr, SDL_FLIP_NONE);
            break;
        case DrawCommand::Kind::Geometry:
            if (c.scanline && FillScanlines(c, clip)) break;
            SDL_RenderGeometry(r, c.texture, c.verts.data(), static_cast<int>(c.verts.size()), c.indices.data(),
                               static_cast<int>(c.indices.size()));
            break;
    }
    ++drawCalls_;
}

bool Renderer::ScanlineTarget() const {
    const SDL_Surface* target = surface_.OffscreenPixels();
    return target && target->format->format == SDL_PIXELFORMAT_ARGB8888;
}

bool Renderer::FillScanlines(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_RenderFlush(surface_.Renderer());  // queued draws land first
    if (!c.texture) {
        ScanlineFill(surface_.OffscreenPixels(), clip, c.verts, nullptr);
        return true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
    const ScanlineTexture texels{static_cast<const uint8_t*>(pixels), pitch, c.textureWidth, c.textureHeight};
    ScanlineFill(surface_.OffscreenPixels(), clip, c.verts, &texels);
    SDL_UnlockTexture(c.texture);
    return true;
}

// SDL's software renderer blends a copy through a generic per-pixel path;
// a one-to-one copy of a readable texture is done here instead, two pixels
// at a time (an opaque one row by row).
bool Renderer::CopyByHand(const DrawCommand& c, const SDL_Rect& clip) {
    if (!ScanlineTarget() || c.src.w != c.dst.w || c.src.h != c.dst.h) return false;
    // The texels are read straight from the texture's pixels, which SDL's
    // copy would have clipped src to: anything reaching outside goes there.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0 || c.src.x < 0 || c.src.y < 0 || c.src.w <= 0 ||
        c.src.h <= 0 || c.src.w > tw - c.src.x || c.src.h > th - c.src.y) {
        return false;
    }
    const PixelBlend::Tint tint{c.color.r, c.color.g, c.color.b, c.color.a};
    const bool plain = c.blend == SDL_BLENDMODE_NONE && tint.White();
    if (!plain && c.blend != SDL_BLENDMODE_BLEND) return false;
    SDL_Surface* target = surface_.OffscreenPixels();
    SDL_Rect bounds{0, 0, target->w, target->h}, area{};
    SDL_IntersectRect(&bounds, &clip, &bounds);
    if (!SDL_IntersectRect(&c.dst, &bounds, &area)) return true;
    if (tint.a == 0 && !plain) return true;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(surface_.Renderer());  // queued draws land first
    if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
    const int sx = c.src.x + (area.x - c.dst.x), sy = c.src.y + (area.y - c.dst.y);
    for (int y = 0; y < area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<ptrdiff_t>(area.y + y) * target->pitch) + area.x;
        const auto* texels =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(sy + y) * pitch) + sx;
        if (plain) {
            std::memcpy(row, texels, static_cast<size_t>(area.w) * 4);
        } else if (tint.White()) {
            PixelBlend::TexelsOver<false>(row, texels, area.w, tint);
        } else {
            PixelBlend::TexelsOver<true>(row, texels, area.w, tint);
        }
    }
    SDL_UnlockTexture(c.texture);
    return true;
}

DrawCommand* Renderer::Add(DrawCommand::Kind kind, const void* owner, uint32_t part, const SDL_Rect& bounds) {
    const SDL_Rect visible = Intersection(bounds, clip_);
    if (visible.w <= 0 || visible.h <= 0) return nullptr;
    DrawCommand& c = list_->Commands().emplace_back();
    c.kind = kind;
    c.owner = owner;
    c.part = part;
    c.clip = clip_;
    c.bounds = visible;
    return &c;
}

void Renderer::DrawGroup(Canvas& group) {
    group.EnsureLayout();
    DrawEntity(group.GetEntity(), group, true);
}

void Renderer::DrawEntity(Entity& e, Canvas& group, bool groupRoot) {
    if (!e.ActiveInHierarchy()) return;
    if (Canvas* c = e.GetComponent<Canvas>()) {
        // A disabled canvas hides its subtree (taps skip it too); a nested
        // canvas with its own sorting draws in its own turn.
        if (!c->IsActiveAndEnabled()) return;
        if (!groupRoot && c->StartsSortingGroup()) return;
    }
    for (const auto& c : e.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            DrawImage(*image, group);
        } else if (auto* label = dynamic_cast<TextLabel*>(c.get())) {
            DrawLabel(*label, group);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c.get())) {
            DrawParticles(*particles, group);
        }
    }
    // A rect mask clips its children to its on-screen bounds.
    const SDL_Rect outer = clip_;
    const RectMask* mask = e.GetComponent<RectMask>();
    if (mask && mask->IsActiveAndEnabled() && e.GetRect()) {
        const Rect box = e.GetRect()->GetRect();
        const Affine2D m = e.GetTransform().LocalToWorld();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 p : {Vec2{box.x, box.y}, Vec2{box.x + box.width, box.y}, Vec2{box.x, box.y + box.height},
                       Vec2{box.x + box.width, box.y + box.height}}) {
            Vec2 s = group.WorldToScreen(m.Apply(Vec3(p, 0)));
            minX = std::min(minX, s.x + viewportX_);
            maxX = std::max(maxX, s.x + viewportX_);
            minY = std::min(minY, s.y + viewportY_);
            maxY = std::max(maxY, s.y + viewportY_);
        }
        const SDL_Rect want{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                            static_cast<int>(std::ceil(maxX - minX)), static_cast<int>(std::ceil(maxY - minY))};
        clip_ = Intersection(outer, want);
    }
    for (size_t i = 0; i < e.ChildCount(); ++i) DrawEntity(*e.Child(i), group, false);
    clip_ = outer;
}

// Each live particle is its sprite (or a square of the tint) centred on the
// particle, turned with it, fading out over the last part of its life.
void Renderer::DrawParticles(const ParticleSystem& system, Canvas& group) {
    if (system.Particles().empty()) return;
    const Affine2D m = system.GetTransform().LocalToWorld();
    auto toScreen = [&](Vec2 local) {
        Vec2 s = group.WorldToScreen(m.Apply(Vec3(local, 0)));
        return Vec2{s.x + static_cast<float>(viewportX_), s.y + static_cast<float>(viewportY_)};
    };
    const float size = system.ParticleSize();
    const float pixels = (toScreen({size, 0}) - toScreen({0, 0})).Length();
    if (pixels < 0.5f) return;
    const Cached* texture = nullptr;
    if (std::shared_ptr<Sprite> sprite = Image::ResolveSprite(system.SpriteName())) {
        if (Cached* c = SpriteTexture(&system, *sprite, RasterSize(pixels), RasterSize(pixels)); c && c->texture) {
            texture = c;
        }
    }
    Color tint = system.Tint();
    tint.a *= CanvasGroup::AlphaAt(system.GetEntity());
    const float turn = system.GetTransform().Rotation();
    uint32_t part = 0;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
        constexpr float kFadePart = 0.4f;
        const float alpha = tint.a * std::clamp(left / kFadePart, 0.0f, 1.0f);
        if (alpha <= 0) continue;
        const SDL_Color col = ToSdl(Color{tint.r, tint.g, tint.b, alpha});
        const Vec2 at = toScreen(p.position);
        if (texture) {
            // Screen y runs down, so a turn counter-clockwise in the scene is
            // a negative angle for SDL.
            const double degrees = -(p.rotation + turn);
            const float rad = static_cast<float>(degrees) * kPi / 180.0f;
            const float half = pixels * (std::fabs(std::cos(rad)) + std::fabs(std::sin(rad))) / 2 + 2;
            const SDL_Rect bounds{static_cast<int>(std::floor(at.x - half)), static_cast<int>(std::floor(at.y - half)),
                                  static_cast<int>(std::ceil(2 * half)) + 1, static_cast<int>(std::ceil(2 * half)) + 1};
            if (DrawCommand* c = Add(DrawCommand::Kind::CopyTurned, &system, part++, bounds)) {
                c->texture = texture->texture;
                c->textureId = texture->id;
                c->color = col;
                c->blend = SDL_BLENDMODE_BLEND;
                c->turnedDst = SDL_FRect{at.x - pixels / 2, at.y - pixels / 2, pixels, pixels};
                c->degrees = degrees;
            }
        } else {
            SDL_Rect dst;
            SnapSpan(at.x - pixels / 2, at.x + pixels / 2, 0, dst.x, dst.w);
            SnapSpan(at.y - pixels / 2, at.y + pixels / 2, 0, dst.y, dst.h);
            AddFill(&system, part++, dst, col);
        }
    }
}

void Renderer::AddFill(const void* owner, uint32_t part, const SDL_Rect& dst, SDL_Color c) {
    // A translucent fill is blended by hand on an offscreen surface; opaque
    // ones need no blending, which the software renderer does per pixel.
    const bool byHand = c.a < 255 && surface_.OffscreenPixels() &&
                        surface_.OffscreenPixels()->format->format == SDL_PIXELFORMAT_ARGB8888;
    DrawCommand* cmd = Add(byHand ? DrawCommand::Kind::BlendFill : DrawCommand::Kind::Fill, owner, part, dst);
    if (!cmd) return;
    cmd->dst = dst;
    cmd->color = c;
    cmd->blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void Renderer::DrawImage(Image& image, Canvas& group) {
    Color color = image.GetColor();
    color.a = image.EffectiveAlpha();
    if (color.a <= 0.001f) return;
    const std::vector<Vec2> shape = image.VisibleShape();
    if (shape.size() < 3) return;
    const Rect r = image.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;

    const Transform& t = image.GetTransform();
    const Affine2D m = t.LocalToWorld();
    auto toScreen = [&](Vec2 local) {
        Vec2 s = group.WorldToScreen(m.Apply(Vec3(local, 0)));
        return Vec2{s.x + static_cast<float>(viewportX_), s.y + static_cast<float>(viewportY_)};
    };
    // Pixels the rect covers on screen, for the raster size.
    const Vec2 o = toScreen({r.x, r.y});
    const float pw = (toScreen({r.x + r.width, r.y}) - o).Length();
    const float ph = (toScreen({r.x, r.y + r.height}) - o).Length();

    const Cached* texture = nullptr;
    if (std::shared_ptr<Sprite> sprite = image.GetSprite()) {
        if (Cached* c = SpriteTexture(&image, *sprite, RasterSize(pw), RasterSize(ph)); c && c->texture) texture = c;
    }
    const SDL_Color col = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    verts.reserve(shape.size());
    for (Vec2 p : shape) {
        Vec2 s = toScreen(p);
        SDL_Vertex v;
        v.position = SDL_FPoint{s.x, s.y};
        v.color = col;
        v.tex_coord = SDL_FPoint{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height};
        verts.push_back(v);
    }
    if (AddAxisAligned(&image, texture, texture && texture->opaque, verts)) return;
    if (texture && AddTurned(image, *texture, verts)) return;
    AddGeometry(&image, texture, std::move(verts));
}

// Triangles fanned from the first point; turned or clipped shapes blend at
// their edges whatever the texture.
void Renderer::AddGeometry(const void* owner, const Cached* texture, std::vector<SDL_Vertex> verts) {
    DrawCommand* c = Add(DrawCommand::Kind::Geometry, owner, 0, BoundsOf(verts));
    if (!c) return;
    if (texture) {
        c->texture = texture->texture;
        c->textureId = texture->id;
        c->textureWidth = texture->width;
        c->textureHeight = texture->height;
    }
    c->scanline = ScanlineTarget() && ScanlineFillable(verts) && (!texture || texture->readable);
    c->blend = SDL_BLENDMODE_BLEND;
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        c->indices.push_back(0);
        c->indices.push_back(static_cast<int>(i));
        c->indices.push_back(static_cast<int>(i + 1));
    }
    c->verts = std::move(verts);
}

// Most of the UI is unrotated rectangles; the software renderer fills and
// copies those far faster than it rasterises triangles, fastest of all when
// a texture lands one to one on whole pixels.
bool Renderer::AddAxisAligned(const void* owner, const Cached* texture, bool opaque,
                              const std::vector<SDL_Vertex>& verts) {
    if (verts.size() != 4) return false;
    float minX = verts[0].position.x, maxX = minX, minY = verts[0].position.y, maxY = minY;
    float minU = verts[0].tex_coord.x, maxU = minU, minV = verts[0].tex_coord.y, maxV = minV;
    for (const SDL_Vertex& v : verts) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        minU = std::min(minU, v.tex_coord.x);
        maxU = std::max(maxU, v.tex_coord.x);
        minV = std::min(minV, v.tex_coord.y);
        maxV = std::max(maxV, v.tex_coord.y);
    }
    constexpr float kTol = 0.01f;
    auto near = [](float a, float b) { return std::fabs(a - b) < kTol; };
    for (const SDL_Vertex& v : verts) {
        const bool left = near(v.position.x, minX), right = near(v.position.x, maxX);
        const bool top = near(v.position.y, minY), bottom = near(v.position.y, maxY);
        if (!(left || right) || !(top || bottom)) return false;  // turned: not axis-aligned
        // The texture must run the same way as the screen (no mirror, no quarter turn).
        if (left != near(v.tex_coord.x, minU) || top != near(v.tex_coord.y, minV)) return false;
    }
    const SDL_Color c = verts[0].color;
    if (!texture) {
        SDL_Rect dst;
        SnapSpan(minX, maxX, 0, dst.x, dst.w);
        SnapSpan(minY, maxY, 0, dst.y, dst.h);
        AddFill(owner, 0, dst, c);
        return true;
    }
    const int tw = texture->width, th = texture->height;
    if (tw <= 0 || th <= 0) return false;
    // Start and span are rounded apart, so a sliver at the far edge (a fill
    // a hair high from the bottom, or a hair wide from the right) can round
    // to a texel past the texture; the copy by hand reads the pixels
    // directly, so src is held inside the texture.
    SDL_Rect src;
    src.x = std::clamp(static_cast<int>(std::lround(minU * tw)), 0, tw - 1);
    src.y = std::clamp(static_cast<int>(std::lround(minV * th)), 0, th - 1);
    src.w = std::clamp(static_cast<int>(std::lround((maxU - minU) * tw)), 1, tw - src.x);
    src.h = std::clamp(static_cast<int>(std::lround((maxV - minV) * th)), 1, th - src.y);
    SDL_Rect dst;
    SnapSpan(minX, maxX, src.w, dst.x, dst.w);
    SnapSpan(minY, maxY, src.h, dst.y, dst.h);
    if (dst.w <= 0 || dst.h <= 0) return true;
    DrawCommand* cmd = Add(DrawCommand::Kind::Copy, owner, 0, dst);
    if (!cmd) return true;
    cmd->texture = texture->texture;
    cmd->textureId = texture->id;
    cmd->readable = texture->readable;
    cmd->src = src;
    cmd->dst = dst;
    cmd->color = c;
    cmd->blend = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Copied by hand one to one, the opaque inside of the picture lands as it is.
    const SDL_Rect& inside = texture->opaqueRect;
    if (texture->readable && c.a == 255 && src.w == dst.w && src.h == dst.h && inside.w > 0) {
        SDL_Rect shown{};
        if (SDL_IntersectRect(&inside, &src, &shown)) {
            shown.x += dst.x - src.x;
            shown.y += dst.y - src.y;
            cmd->opaque = Intersection(shown, cmd->bounds);
        }
    }
    return true;
}

// A whole sprite turned by a steady angle (an ore lying on the field) is
// turned once into a texture of its own and then copied upright each frame:
// the software renderer fills turned triangles pixel by pixel, far slower
// than a copy. Angles that keep changing (the swinging claw) stay triangles.
bool Renderer::AddTurned(const Image& image, const Cached& source, const std::vector<SDL_Vertex>& verts) {
    if (verts.size() != 4) return false;
    auto sub = [](SDL_FPoint a, SDL_FPoint b) { return SDL_FPoint{a.x - b.x, a.y - b.y}; };
    const SDL_FPoint along = sub(verts[1].position, verts[0].position);
    const SDL_FPoint across = sub(verts[3].position, verts[0].position);
    const SDL_FPoint uvAlong = sub(verts[1].tex_coord, verts[0].tex_coord);
    const SDL_FPoint uvAcross = sub(verts[3].tex_coord, verts[0].tex_coord);
    // Only the whole texture, its u along the first edge and v along the last,
    // not mirrored: then the quad is the texture turned about its centre.
    constexpr float kTol = 0.001f;
    if (std::fabs(std::fabs(uvAlong.x) - 1) > kTol || std::fabs(uvAlong.y) > kTol || std::fabs(uvAcross.x) > kTol ||
        std::fabs(std::fabs(uvAcross.y) - 1) > kTol) {
        return false;
    }
    const float w = std::hypot(along.x, along.y), h = std::hypot(across.x, across.y);
    if (w < 1 || h < 1) return false;
    // The image's own corner order: u grows along the first edge, v shrinks
    // along the last (the texture's top is the rectangle's top). Anything
    // else, or a mirrored quad, stays triangles.
    if (uvAlong.x < 0 || uvAcross.y > 0) return false;
    if (along.x * across.y - along.y * across.x > 0) return false;
    // The screen angle of the texture's u axis, in SDL's clockwise degrees.
    const float degrees = std::atan2(along.y, along.x) * 180.0f / kPi;
    const int halfDegrees = static_cast<int>(std::lround(degrees * 2.0f));

    TurnWatch& watch = turns_[&image];
    if (watch.halfDegrees != halfDegrees || watch.width != static_cast<int>(w) || watch.height != static_cast<int>(h)) {
        watch.halfDegrees = halfDegrees;
        watch.width = static_cast<int>(w);
        watch.height = static_cast<int>(h);
        watch.sinceFrame = frame_;
    }
    watch.lastFrame = frame_;
    if (frame_ - watch.sinceFrame < kSettleFrames) return false;

    char key[96];
    std::snprintf(key, sizeof key, "t%llu:%dx%d@%d", static_cast<unsigned long long>(source.id), watch.width,
                  watch.height, halfDegrees);
    SDL_Renderer* r = surface_.Renderer();
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        DropReplaced(watch.lastKey);
        const float rad = degrees * kPi / 180.0f;
        const int bw = static_cast<int>(std::ceil(std::fabs(w * std::cos(rad)) + std::fabs(h * std::sin(rad)))) + 2;
        const int bh = static_cast<int>(std::ceil(std::fabs(w * std::sin(rad)) + std::fabs(h * std::cos(rad)))) + 2;
        Cached c;
        c.id = ++lastTextureId_;
        c.lastFrame = frame_;
        c.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
        if (c.texture) {
            c.width = bw;
            c.height = bh;
            SDL_Texture* previous = SDL_GetRenderTarget(r);
            SDL_SetRenderTarget(r, c.texture);
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
            SDL_RenderClear(r);
            // Copied as it is (no blending into the empty texture), so the
            // edges keep their own alpha for the later blended copy.
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(source.texture, 255);
            const SDL_FRect inner{(bw - w) / 2, (bh - h) / 2, w, h};
            SDL_RenderCopyExF(r, source.texture, nullptr, &inner, degrees, nullptr, SDL_FLIP_NONE);
            SDL_SetRenderTarget(r, previous);
            SDL_RenderSetViewport(r, nullptr);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        }
        it = cache_.emplace(key, c).first;
    }
    watch.lastKey = key;
    it->second.lastFrame = frame_;
    const Cached& turned = it->second;
    if (!turned.texture) return false;
    float cx = 0, cy = 0;
    for (const SDL_Vertex& v : verts) {
        cx += v.position.x / 4;
        cy += v.position.y / 4;
    }
    SDL_Rect dst;
    SnapSpan(cx - turned.width / 2.0f, cx + turned.width / 2.0f, turned.width, dst.x, dst.w);
    SnapSpan(cy - turned.height / 2.0f, cy + turned.height / 2.0f, turned.height, dst.y, dst.h);
    if (DrawCommand* c = Add(DrawCommand::Kind::Copy, &image, 0, dst)) {
        c->texture = turned.texture;
        c->textureId = turned.id;
        c->src = SDL_Rect{0, 0, turned.width, turned.height};
        c->dst = dst;
        c->color = verts[0].color;
        c->blend = SDL_BLENDMODE_BLEND;
    }
    return true;
}

// SDL's software renderer blends a translucent fill one pixel at a time
// through a generic path, several times slower than a plain loop over the
// rows (a dimmed backdrop behind a panel covers the whole screen).
void Renderer::BlendFillOffscreen(const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip) {
    SDL_Surface* target = surface_.OffscreenPixels();
    SDL_Renderer* r = surface_.Renderer();
    SDL_RenderFlush(r);  // queued draws land first
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_IntersectRect(&bounds, &clip, &bounds);
    SDL_Rect area{};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return;
    if (c.a == 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + area.x;
        PixelBlend::OverRow(row, area.w, c.r, c.g, c.b, c.a);
    }
}

Renderer::Cached* Renderer::SpriteTexture(const void* owner, const Sprite& sprite, int width, int height) {
    char key[64];
    std::snprintf(key, sizeof key, "s%p:%dx%d", static_cast<const void*>(&sprite), width, height);
    // Watched per drawing part: one sprite shown at two sizes at once (a
    // coin in the top bar and on the wheel) is two settled sizes, not one
    // size changing every frame.
    SizeWatch& watch = sizes_[owner];
    const bool sameSprite = watch.sprite == &sprite;
    if (!sameSprite || watch.width != width || watch.height != height) {
        watch.sprite = &sprite;
        watch.width = width;
        watch.height = height;
        watch.sinceFrame = frame_;
    }
    watch.lastFrame = frame_;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastFrame = frame_;
        watch.lastKey = key;
        return &it->second;
    }
    // A sprite whose drawn size changes every frame (a rope paying out, a
    // panel scaling in) is stretched from its last raster until the size has
    // held still for a few frames; rasterising anew each frame costs far more.
    if (sameSprite && frame_ - watch.sinceFrame < kSettleFrames && !watch.lastKey.empty()) {
        if (auto last = cache_.find(watch.lastKey); last != cache_.end()) {
            last->second.lastFrame = frame_;
            return &last->second;
        }
    }
    // The raster this one replaces (a panel that scaled in, a rope that
    // stopped) is not drawn again: it goes now, not after the eviction delay,
    // so an animation leaves no trail of rasters behind.
    DropReplaced(watch.lastKey);
    watch.lastKey = key;
    SpritePixels px = sprite.Rasterize(width, height);
    Cached c;
    c.id = ++lastTextureId_;
    c.lastFrame = frame_;
    if (!px.Empty()) {
        c.texture =
            TextureFromRgba(surface_.Renderer(), px.rgba.data(), px.width, px.height, px.width * 4, ScanlineTarget());
        c.readable = Readable(c.texture);
        c.opaque = AllOpaque(px.rgba);
        c.width = px.width;
        c.height = px.height;
        c.opaqueRect = OpaqueInside(px);
    }
    // An unreadable sprite is cached empty too, so it is not decoded every frame.
    return &cache_.emplace(key, c).first->second;
}

TTF_Font* Renderer::OpenFont(const std::shared_ptr<Font>& font, int pixelSize, int style) {
    if (!font || font->Bytes().empty() || !TTF_WasInit()) return nullptr;
    // One handle per font file, whatever the size and style: each handle
    // costs a few hundred KB, and a label scaling in would open one per
    // pixel size. Text is rendered only when it is not cached, so setting
    // the size each time costs little. SDL_ttf reads the file's bytes lazily
    // for as long as the handle is open, so the handle keeps them alive.
    const void* file = font->SharedBytes().get();
    auto it = fonts_.find(file);
    if (it == fonts_.end()) {
        OpenedFont opened{font->SharedBytes(), nullptr, pixelSize, TTF_STYLE_NORMAL};
        SDL_RWops* rw = SDL_RWFromConstMem(opened.bytes->data(), static_cast<int>(opened.bytes->size()));
        opened.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!opened.font) Log::Warning("font '" + font->Name() + "' could not be opened: " + TTF_GetError());
        it = fonts_.emplace(file, std::move(opened)).first;
    }
    OpenedFont& f = it->second;
    if (!f.font) return nullptr;
    if (f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.size = pixelSize;
    if (f.style != style) {
        TTF_SetFontStyle(f.font, style);
        f.style = style;
    }
    return f.size == pixelSize ? f.font : nullptr;
}

Renderer::Cached* Renderer::TextTexture(TextLabel& label, float pixelScale) {
    const RichTextResult runs = label.Runs();
    if (runs.plain.empty()) return nullptr;
    const TextLayoutResult layout = label.Layout();
    std::shared_ptr<Font> font = label.GetFont();
    if (!font) font = Font::BuiltIn(Font::kBuiltInDefault);
    const int pixelSize = std::max(4, static_cast<int>(std::lround(label.ShownFontSize() * pixelScale)));
    int style = TTF_STYLE_NORMAL;
    if (label.Style() == FontStyle::Bold || label.Style() == FontStyle::BoldItalic) style |= TTF_STYLE_BOLD;
    if (label.Style() == FontStyle::Italic || label.Style() == FontStyle::BoldItalic) style |= TTF_STYLE_ITALIC;

    std::string key = "t" + std::to_string(pixelSize) + "|" + std::to_string(style) + "|" +
                      std::to_string(static_cast<int>(label.Alignment())) + "|" + (font ? font->Name() : "") + "|" +
                      std::to_string(std::lround(layout.width * 10)) + "|";
    for (const ColorRun& run : runs.runs) {
        SDL_Color c = ToSdl(run.color);
        key += std::to_string(run.begin) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
               std::to_string(c.b) + ";";
    }
    key += runs.plain;
    LabelWatch& watch = labels_[&label];
    watch.lastFrame = frame_;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastFrame = frame_;
        watch.lastKey = std::move(key);
        return &it->second;
    }
    // A counter that counts or a label scaling in makes a new texture each
    // step; the one it replaces is dropped at once.
    if (watch.lastKey != key) DropReplaced(watch.lastKey);
    watch.lastKey = key;

    Cached c;
    c.id = ++lastTextureId_;
    c.lastFrame = frame_;
    TTF_Font* ttf = OpenFont(font, pixelSize, style);
    if (ttf && !layout.lines.empty()) {
        // Each character is drawn by the font that has it (the label's, else
        // a fallback); the pieces of one line share a baseline.
        const std::vector<FontRun> fontRuns = TextMeasure::FontRuns(font, runs.plain);
        std::vector<TTF_Font*> handles;
        int ascent = TTF_FontAscent(ttf), descent = -TTF_FontDescent(ttf), skip = TTF_FontLineSkip(ttf);
        for (const FontRun& run : fontRuns) {
            TTF_Font* handle = run.font == font ? ttf : OpenFont(run.font, pixelSize, style);
            handles.push_back(handle ? handle : ttf);
            ascent = std::max(ascent, TTF_FontAscent(handles.back()));
            descent = std::max(descent, -TTF_FontDescent(handles.back()));
            skip = std::max(skip, TTF_FontLineSkip(handles.back()));
        }
        const int lineHeight =
            std::max({skip, ascent + descent, static_cast<int>(std::lround(layout.lineHeight * pixelScale))});
        // Lines are broken by the label's measure; widths come from the fonts
        // that really draw them, so nothing is cut off.
        std::vector<std::vector<TextPiece>> linePieces;
        std::vector<int> lineWidths;
        int widest = 1;
        for (const TextLine& line : layout.lines) {
            linePieces.push_back(TextLayout::Pieces(line.begin, line.end, runs.runs, fontRuns));
            int lineWidth = 0;
            for (const TextPiece& piece : linePieces.back()) {
                int w = 0;
                TTF_SizeUTF8(handles[piece.fontRun], runs.plain.substr(piece.begin, piece.end - piece.begin).c_str(),
                             &w, nullptr);
                lineWidth += w;
            }
            lineWidths.push_back(lineWidth);
            widest = std::max(widest, lineWidth);
        }
        const int width = widest + 2;
        const int height = std::max(1, lineHeight * static_cast<int>(layout.lines.size()) + 2);
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (canvas) {
            SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
            const int column = static_cast<int>(label.Alignment()) % 3;  // left, centre, right
            for (size_t li = 0; li < layout.lines.size(); ++li) {
                const int lineWidth = lineWidths[li];
                int x = column == 0 ? 0 : column == 1 ? (width - lineWidth) / 2 : width - lineWidth;
                const int y = static_cast<int>(li) * lineHeight;
                for (const TextPiece& piece : linePieces[li]) {
                    TTF_Font* handle = handles[piece.fontRun];
                    SDL_Color col = ToSdl(runs.runs[piece.colorRun].color);
                    col.a = 255;
                    SDL_Surface* glyphs =
                        TTF_RenderUTF8_Blended(handle, runs.plain.substr(piece.begin, piece.end - piece.begin).c_str(), col);
                    if (!glyphs) continue;
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    SDL_Rect dst{x, y + ascent - TTF_FontAscent(handle), glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, canvas, &dst);
                    x += glyphs->w;
                    SDL_FreeSurface(glyphs);
                }
            }
            c.texture = TextureFromRgba(surface_.Renderer(), static_cast<const uint8_t*>(canvas->pixels), width, height,
                                        canvas->pitch, ScanlineTarget());
            c.readable = Readable(c.texture);
            c.width = width;
            c.height = height;
            SDL_FreeSurface(canvas);
        }
    }
    return &cache_.emplace(key, c).first->second;
}

void Renderer::DrawLabel(TextLabel& label, Canvas& group) {
    const float alpha = label.EffectiveAlpha();
    if (alpha <= 0.001f) return;
    const RectTransform* rt = label.GetEntity().GetRect();
    const Rect r = rt ? rt->GetRect() : Rect{0, 0, 0, 0};
    const Affine2D m = label.GetTransform().LocalToWorld();
    auto toScreen = [&](Vec2 local) {
        Vec2 s = group.WorldToScreen(m.Apply(Vec3(local, 0)));
        return Vec2{s.x + static_cast<float>(viewportX_), s.y + static_cast<float>(viewportY_)};
    };
    const float pixelScale = (toScreen({1, 0}) - toScreen({0, 0})).Length();
    if (pixelScale <= 1e-4f) return;
    Cached* c = TextTexture(label, pixelScale);
    if (!c || !c->texture) return;

    // The text block in local units, placed in the rect by the alignment.
    const float w = static_cast<float>(c->width) / pixelScale;
    const float h = static_cast<float>(c->height) / pixelScale;
    const int column = static_cast<int>(label.Alignment()) % 3;
    const int row = static_cast<int>(label.Alignment()) / 3;  // top, middle, bottom
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;

    SDL_Color tint = ToSdl(Color{1, 1, 1, alpha});
    const Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 s = toScreen(corners[i]);
        verts[i].position = SDL_FPoint{s.x, s.y};
        verts[i].color = tint;
        verts[i].tex_coord = uv[i];
    }
    std::vector<SDL_Vertex> quad(verts, verts + 4);
    if (AddAxisAligned(&label, c, false, quad)) return;
    AddGeometry(&label, c, std::move(quad));
}

void Renderer::DropReplaced(const std::string& key) {
    if (key.empty()) return;
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.lastFrame == frame_) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
}

void Renderer::Evict() {
    std::erase_if(sizes_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > kEvictAfterFrames; });
    std::erase_if(turns_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > kEvictAfterFrames; });
    std::erase_if(labels_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > kEvictAfterFrames; });
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
