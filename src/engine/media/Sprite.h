#pragma once
// An image to draw: an SVG document or a PNG file, kept as its source bytes.
// Only the natural size is read when it is made (from the SVG's width and
// height or viewBox, or the PNG header); decoding waits until something
// rasterises it, so headless runs never decode an image.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Straight-alpha RGBA pixels, rows top to bottom, 4 bytes a pixel.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return rgba.empty(); }
};

// Unstretched margins of a sliced sprite, in natural-size units.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    enum class Format { Svg, Png };

    // A sprite from SVG or PNG bytes; nullptr (logged) when the bytes are
    // neither or give no usable size.
    static std::shared_ptr<Sprite> FromBytes(std::string name, std::vector<uint8_t> bytes);

    // The document size of SVG text (width/height in px, or the viewBox; one
    // of width/height with a viewBox keeps the viewBox's aspect).
    static std::optional<Vec2> MeasureSvg(std::string_view text);
    // The pixel size in a PNG header.
    static std::optional<Vec2> MeasurePng(std::span<const uint8_t> bytes);

    // The name it was made with (its atlas index name or file name).
    const std::string& Name() const { return name_; }
    Format GetFormat() const { return format_; }
    // The natural size in layout units (an image's native size).
    Vec2 Size() const { return size_; }
    // The encoded source, as loaded.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // The pivot as a fraction of the size from the lower-left corner
    // (0.5, 0.5 is the centre).
    Vec2 Pivot() const { return pivot_; }
    void Pivot(Vec2 pivot) { pivot_ = pivot; }
    // Margins that slicing keeps unstretched (none by default).
    const SpriteBorder& Border() const { return border_; }
    void Border(SpriteBorder border) { border_ = border; }

    // Decodes into pixels of the given size; 0 for both is the natural size,
    // 0 for one keeps the aspect. SVGs are rendered at that size (sharp), PNGs
    // are scaled. Empty (logged) when decoding fails.
    SpritePixels Rasterize(int width = 0, int height = 0) const;

private:
    Sprite(std::string name, Format format, Vec2 size, std::vector<uint8_t> bytes);

    std::string name_;
    Format format_;
    Vec2 size_;
    std::vector<uint8_t> bytes_;
    Vec2 pivot_{0.5f, 0.5f};
    SpriteBorder border_;
};

}  // namespace Engine
