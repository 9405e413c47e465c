#pragma once
// Draws the loaded scenes' UI trees with SDL's renderer: sorting groups back
// to front (Canvas::SortingGroups), within a group the entities in tree
// order (children after their parent, siblings in order), skipping inactive
// ones; images (sprite or plain colour, tint, alpha, rotation and scale,
// horizontal / vertical / radial fill) and text labels (alignment, rich-text
// colours), with group opacity applied. It knows nothing of the game.
//
// Sprites are rasterised once at the size they are drawn and texts rendered
// once per content and style; both stay cached while they keep being drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Color;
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
    // Drawing work of the last frame, for tests and benches.
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
        uint64_t lastFrame = 0;
    };

    void DrawGroup(Canvas& group);
    void DrawEntity(Entity& e, Canvas& group, bool groupRoot);
    void DrawImage(Image& image, Canvas& group);
    void DrawLabel(TextLabel& label, Canvas& group);
    void DrawParticles(const ParticleSystem& system, Canvas& group);
    bool DrawAxisAligned(SDL_Texture* texture, bool opaque, const std::vector<SDL_Vertex>& verts);
    Cached* SpriteTexture(const Sprite& sprite, int width, int height);
    Cached* TextTexture(TextLabel& label, float pixelScale);
    TTF_Font* OpenFont(const std::shared_ptr<Font>& font, int pixelSize, int style);
    void Evict();
    // A translucent solid fill written straight into an offscreen surface;
    // false when the surface is not one (the renderer then fills).
    bool BlendFillOffscreen(const SDL_FRect& rect, SDL_Color c);

    RenderSurface& surface_;
    bool enabled_ = true;
    Color letterbox_{0.05f, 0.04f, 0.03f, 1};
    Color field_{0, 0, 0, 1};
    std::unordered_map<std::string, Cached> cache_;
    // The size each sprite was last drawn at and since when, to tell a
    // settled size from an animated one.
    struct SizeWatch {
        int width = 0, height = 0;
        uint64_t sinceFrame = 0, lastFrame = 0;
        std::string lastKey;
    };
    std::unordered_map<const Sprite*, SizeWatch> sizes_;
    // The screen angle each turned image was last drawn at and since when.
    struct TurnWatch {
        int halfDegrees = 0, width = 0, height = 0;
        uint64_t sinceFrame = 0, lastFrame = 0;
    };
    std::unordered_map<const Image*, TurnWatch> turns_;
    bool DrawTurned(const Image& image, SDL_Texture* texture, const std::vector<SDL_Vertex>& verts);
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> fontBytes_;  // what the open fonts read from
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    int viewportX_ = 0, viewportY_ = 0;
};

}  // namespace Engine
