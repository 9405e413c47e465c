#pragma once
// The same scene drawn two ways into offscreen surfaces of one size: by the
// renderer that redraws only what changed since the last frame, and by one
// that draws every frame whole. Tests of the incremental paths step a scene,
// draw both and expect the two pictures to agree in every pixel.

#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"

namespace TestSupport {

class TwinRenderers {
public:
    explicit TwinRenderers(int width = 540, int height = 1170)
        : incremental_(Engine::RenderSurface::CreateOffscreen(width, height)),
          full_(Engine::RenderSurface::CreateOffscreen(width, height)) {
        if (!Ready()) return;
        cached_ = std::make_unique<Engine::Renderer>(*incremental_);
        whole_ = std::make_unique<Engine::Renderer>(*full_);
        whole_->Incremental(false);
    }

    bool Ready() const { return incremental_ && full_; }
    Engine::Renderer& Cached() { return *cached_; }
    Engine::Renderer& Whole() { return *whole_; }
    // The incremental renderer's surface: what a player would see.
    Engine::RenderSurface& Shown() { return *incremental_; }

    // Draws the frame with both renderers; true when the pictures agree.
    bool DrawBoth() {
        cached_->Draw();
        whole_->Draw();
        return Same();
    }
    // Compares what both have drawn so far (for a cached renderer installed
    // into the application, which draws in the frame itself).
    bool Same() {
        SDL_RenderFlush(incremental_->Renderer());
        SDL_RenderFlush(full_->Renderer());
        const SDL_Surface* a = incremental_->OffscreenPixels();
        const SDL_Surface* b = full_->OffscreenPixels();
        return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
    }

private:
    std::unique_ptr<Engine::RenderSurface> incremental_, full_;
    std::unique_ptr<Engine::Renderer> cached_, whole_;
};

}  // namespace TestSupport
