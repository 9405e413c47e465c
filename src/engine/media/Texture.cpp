/*
 * Decodes image bytes with SDL_image into a tightly packed RGBA copy owned by a Texture. FromBytes
 * decodes, converts to one pixel format, copies the rows out and only then builds the texture; a
 * failing SDL step is logged and gives nullptr. The surfaces sit in owning pointers, so an early
 * return frees them too.
 */
#include "engine/media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string Label(const std::string& name) { return name.empty() ? std::string("image") : "image '" + name + "'"; }

}  // namespace

std::shared_ptr<Texture> Texture::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    // SDL takes the size as an int, so a larger span is refused before the cast below could change
    // its value.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("texture: " + Label(name) + " has no readable data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, on failure as well, so it is not closed here.
    Surface decoded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!decoded) {
        Log::Error("texture: cannot decode " + Label(name) + ": " + IMG_GetError());
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("texture: cannot convert " + Label(name) + " to RGBA: " + SDL_GetError());
        return nullptr;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // The pitch can be larger than rowBytes, so source rows are stepped by pitch and packed
    // without the padding.
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y), source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, std::move(pixels)));
}

}  // namespace Engine
