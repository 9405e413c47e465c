/*
 * Owns the SDL window or offscreen surface together with the renderer that draws into it, and maps
 * the fixed layout onto its pixels. Both factories return an object only once its renderer exists,
 * so a half-built one never leaves them. Sizes are asked of the renderer on each call, so the
 * viewport and the pointer mapping follow a resized window without any stored state.
 */
#include "engine/render/RenderSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr int kLayoutWidth = 1080;
constexpr int kLayoutHeight = 2340;

bool EnsureVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<RenderSurface> RenderSurface::OpenWindow(int width, int height, const std::string& title,
                                                         std::string* error) {
    if (!EnsureVideo(error)) return nullptr;
    std::unique_ptr<RenderSurface> s(new RenderSurface());
    s->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s->window_) {
        if (error) *error = SDL_GetError();
        // Returning early drops `s`, whose destructor releases whatever was already created.
        return nullptr;
    }
    s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window still opens, drawn in software.
    if (!s->renderer_) s->renderer_ = SDL_CreateRenderer(s->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!s->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(s->renderer_, SDL_BLENDMODE_BLEND);
    return s;
}

std::unique_ptr<RenderSurface> RenderSurface::CreateOffscreen(int width, int height) {
    std::unique_ptr<RenderSurface> s(new RenderSurface());
    s->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s->offscreen_) {
        Log::Error(std::string("offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    s->renderer_ = SDL_CreateSoftwareRenderer(s->offscreen_);
    if (!s->renderer_) {
        Log::Error(std::string("software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s->offscreen_);
        // Cleared because the destructor still runs on `s` and would otherwise free the surface a
        // second time.
        s->offscreen_ = nullptr;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(s->renderer_, SDL_BLENDMODE_BLEND);
    return s;
}

RenderSurface::~RenderSurface() {
    // The renderer goes first, as it draws into the window or surface released after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
}

int RenderSurface::Width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderSurface::Height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

RenderSurface::Viewport RenderSurface::GameViewport() const {
    const int w = Width(), h = Height();
    Viewport v{0, 0, w, h};
    if (w <= 0 || h <= 0) return v;
    // Fit the layout's aspect; bars go left/right or top/bottom.
    if (static_cast<long long>(w) * kLayoutHeight > static_cast<long long>(h) * kLayoutWidth) {
        v.width = std::max(1, static_cast<int>(static_cast<long long>(h) * kLayoutWidth / kLayoutHeight));
        v.x = (w - v.width) / 2;
    } else {
        v.height = std::max(1, static_cast<int>(static_cast<long long>(w) * kLayoutHeight / kLayoutWidth));
        v.y = (h - v.height) / 2;
    }
    return v;
}

Vec2 RenderSurface::SurfaceToGame(Vec2 surfacePixel) const {
    // Window coordinates may differ from output pixels on high-density screens.
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // A window 800 units wide with 1600 output pixels gives 2, so a pointer at 100 lands
            // on pixel 200 before the viewport offset is taken off.
            sx = static_cast<float>(Width()) / static_cast<float>(ww);
            sy = static_cast<float>(Height()) / static_cast<float>(wh);
        }
    }
    Viewport v = GameViewport();
    // Points on the left or top bar come out negative; nothing is clamped here.
    return {surfacePixel.x * sx - static_cast<float>(v.x), surfacePixel.y * sy - static_cast<float>(v.y)};
}

void RenderSurface::Present() {
    if (window_ && renderer_) SDL_RenderPresent(renderer_);
}

std::optional<Color> RenderSurface::PixelAt(int x, int y) const {
    if (!renderer_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return std::nullopt;
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so the array can be
    // indexed directly; 4 is the length of the one-pixel row.
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return std::nullopt;
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

bool RenderSurface::SavePng(const std::string& path) const {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // The file is written only if the pixels were read; the surface is freed below in either case.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot '" + path + "' failed: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace Engine
