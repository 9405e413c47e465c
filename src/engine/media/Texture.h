#pragma once
// An image decoded into plain pixels: what an image download becomes. Any
// format SDL_image reads (PNG, JPEG, SVG, ...) decodes to 8-bit RGBA.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    // The image in `bytes`; nullptr (logged with `name`) when they are not an
    // image SDL_image can read.
    static std::shared_ptr<Texture> FromBytes(std::span<const std::uint8_t> bytes, std::string name = {});

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width() * Height() pixels of R, G, B, A bytes, row by row from the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
