#pragma once
// Where frames are drawn: a resizable desktop window, or an offscreen
// surface with SDL's software renderer (headless runs, tests, screenshots).
// The 1080 x 2340 layout is letterboxed into it: Viewport() is the part of
// the surface the game uses, and the UI's screen size is the viewport's.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Engine {

class RenderSurface {
public:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A window of the given size (resizable, vsync); nullopt with the SDL
    // error text in `error` when there is no display.
    static std::unique_ptr<RenderSurface> OpenWindow(int width, int height, const std::string& title,
                                                     std::string* error = nullptr);
    // An offscreen surface drawn by the software renderer.
    static std::unique_ptr<RenderSurface> CreateOffscreen(int width, int height);

    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool IsWindow() const { return window_ != nullptr; }
    // The pixels an offscreen surface draws into (32-bit ARGB), else nullptr.
    SDL_Surface* OffscreenPixels() const { return offscreen_; }
    // Output size in pixels.
    int Width() const;
    int Height() const;
    // The letterboxed game area (aspect 1080 : 2340), centred.
    Viewport GameViewport() const;
    // A point of the surface in game-area pixels (for mouse and touch).
    Vec2 SurfaceToGame(Vec2 surfacePixel) const;

    // Shows the frame (windows); offscreen surfaces keep it for reading.
    void Present();
    // The RGBA colour of one pixel of the last drawn frame.
    std::optional<Color> PixelAt(int x, int y) const;
    // Writes the last drawn frame as a PNG; false (logged) on failure.
    bool SavePng(const std::string& path) const;

private:
    RenderSurface() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
};

}  // namespace Engine
