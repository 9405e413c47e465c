/*
 * Recognises PNG and SVG bytes, reads their natural size without decoding, and turns them into
 * RGBA pixels on request. FromBytes tries the PNG header first and then looks for an SVG root tag,
 * and it builds a sprite only with a size that passed Usable, so Rasterize can divide by either
 * side. The SVG size comes from a small scan of the start tag's text, not from an XML parser.
 * Rasterize settles the target size, has SDL_image decode the kept bytes, and leaves it to
 * ToPixels to bring the surface to one format and the exact size.
 */
#include "engine/media/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Large enough for any sprite; a bigger claim is a broken or hostile file.
constexpr float kMaxSide = 16384;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text of the root <svg ...> start tag (without "<svg" and '>'), skipping
// the XML declaration, comments and a doctype before it.
std::optional<std::string_view> SvgStartTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        size_t after = at + 4;
        // The character after the match must end the tag name, so a longer name that merely begins
        // with svg is passed over.
        if (after < text.size() && (IsSpace(text[after]) || text[after] == '>' || text[after] == '/')) break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    // Holds the quote character while inside an attribute value, so that a '>' in the value does
    // not end the tag.
    char quote = 0;
    for (size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(at + 4, i - at - 4);
        }
    }
    return std::nullopt;
}

// The value of attribute `name` in a start tag's text.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
        std::string_view attr = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // A name without a value is dropped and the scan goes on with the next attribute.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // An unquoted value ends the whole search, even if the wanted attribute comes later in the
        // tag.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        char quote = tag[i++];
        size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote) ++i;
        std::string_view value = tag.substr(valueStart, i - valueStart);
        ++i;
        if (attr == name) return value;
    }
    return std::nullopt;
}

// A leading number of `text`, advancing it past the number.
std::optional<float> TakeNumber(std::string_view& text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    float value = 0;
    // from_chars reads '.' as the decimal mark whatever the locale, and stops at the unit:
    // "12.5pt" gives 12.5 and leaves "pt" in the text for Length.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// An SVG length in px; absent for relative units (%, em) that have no
// size of their own.
std::optional<float> Length(std::string_view text) {
    std::optional<float> number = TakeNumber(text);
    if (!number) return std::nullopt;
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Units are converted at 96 px to the inch, so 72pt, 6pc and 2.54cm each come to 96 px.
    float scale = 0;
    if (text.empty() || text == "px") scale = 1;
    else if (text == "pt") scale = 96.0f / 72.0f;
    else if (text == "pc") scale = 16;
    else if (text == "in") scale = 96;
    else if (text == "cm") scale = 96.0f / 2.54f;
    else if (text == "mm") scale = 96.0f / 25.4f;
    else return std::nullopt;
    return *number * scale;
}

// Comparisons with NaN are false, so a size holding one is refused like a zero, negative or
// oversized one.
bool Usable(Vec2 size) { return size.x > 0 && size.y > 0 && size.x <= kMaxSide && size.y <= kMaxSide; }

bool LooksLikeSvg(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return SvgStartTag(text).has_value();
}

// An RGBA32 copy of `surface` at exactly width x height.
SpritePixels ToPixels(SDL_Surface* surface, int width, int height) {
    SpritePixels out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    // The decoded surface may differ from the size asked for, as when a PNG is to be scaled, and
    // is then stretched without regard to its own aspect. The stretch needs both surfaces in the
    // same 32-bit format, which is why the conversion comes first.
    if (rgba->w != width || rgba->h != height) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!scaled || SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) != 0) {
            if (scaled) SDL_FreeSurface(scaled);
            SDL_FreeSurface(rgba);
            return out;
        }
        SDL_FreeSurface(rgba);
        rgba = scaled;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch can exceed width * 4, while the
    // output has no padding between rows.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

Sprite::Sprite(std::string name, Format format, Vec2 size, std::vector<uint8_t> bytes)
    : name_(std::move(name)), format_(format), size_(size), bytes_(std::move(bytes)) {}

std::optional<Vec2> Sprite::MeasureSvg(std::string_view text) {
    std::optional<std::string_view> tag = SvgStartTag(text);
    if (!tag) return std::nullopt;
    // A relative width or height such as "100%" stays empty here, as if the attribute were absent,
    // so the viewBox can decide instead.
    std::optional<float> width, height;
    if (auto w = Attribute(*tag, "width")) width = Length(*w);
    if (auto h = Attribute(*tag, "height")) height = Length(*h);
    std::optional<Vec2> box;
    if (auto viewBox = Attribute(*tag, "viewBox")) {
        std::string_view rest = *viewBox;
        // Each call takes its number off the front of rest, so the order of the four matters: "0 0
        // 24 12" gives a 24 x 12 box. The origin is read only to get past it and to see that the
        // list is complete.
        auto x = TakeNumber(rest), y = TakeNumber(rest), w = TakeNumber(rest), h = TakeNumber(rest);
        if (x && y && w && h && *w > 0 && *h > 0) box = Vec2{*w, *h};
    }
    std::optional<Vec2> size;
    // Explicit lengths win over the box. With only a width of 48 and a 24 x 12 box, the height
    // becomes 48 * 12 / 24 = 24.
    if (width && height) size = Vec2{*width, *height};
    else if (box && width) size = Vec2{*width, *width * box->y / box->x};
    else if (box && height) size = Vec2{*height * box->x / box->y, *height};
    else if (box) size = box;
    if (!size || !Usable(*size)) return std::nullopt;
    return size;
}

std::optional<Vec2> Sprite::MeasurePng(std::span<const uint8_t> bytes) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (bytes.size() < 24 || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        return std::nullopt;
    }
    // The chunk type follows 8 signature bytes and a 4-byte length. Width and height come next, at
    // 16 and 20, so the 24 bytes checked above cover every read below.
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    Vec2 size{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    if (!Usable(size)) return std::nullopt;
    return size;
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    // The bytes are moved into the sprite only once a size is known; until then they are still
    // needed for the SVG test. The constructor is private, so make_shared could not reach it and
    // new is used.
    if (std::optional<Vec2> size = MeasurePng(bytes)) {
        return std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::Png, *size, std::move(bytes)));
    }
    // Having a root tag but no usable size is told apart from being neither format, so that each
    // gets its own log message.
    if (LooksLikeSvg(bytes)) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (std::optional<Vec2> size = MeasureSvg(text)) {
            return std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::Svg, *size, std::move(bytes)));
        }
        Log::Error("sprite '" + name + "': the SVG gives no usable size (width/height in px or a viewBox)");
        return nullptr;
    }
    Log::Error("sprite '" + name + "': not an SVG or PNG image");
    return nullptr;
}

SpritePixels Sprite::Rasterize(int width, int height) const {
    // Negative sides become 0 and so count as not given.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 && height == 0) {
        width = static_cast<int>(std::lround(size_.x));
        height = static_cast<int>(std::lround(size_.y));
    } else if (width == 0) {
        // The side left out follows the natural aspect: a 100 x 50 sprite asked for at height 20
        // is 40 wide. The minimum of 1 keeps a very thin sprite from rounding to no pixels.
        width = std::max(1, static_cast<int>(std::lround(height * size_.x / size_.y)));
    } else if (height == 0) {
        height = std::max(1, static_cast<int>(std::lround(width * size_.y / size_.x)));
    }
    // Checked after the missing side is filled in, since the aspect can push it over the limit: a
    // 100 x 1 sprite at height 1000 would be 100000 wide.
    if (width > kMaxSide || height > kMaxSide) {
        Log::Error("sprite '" + name_ + "': " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
        return {};
    }
    // Reads straight from bytes_ without copying, so the source must not be used beyond this call.
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    SDL_Surface* surface = nullptr;
    if (source) {
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
        // An SVG is drawn at the target size here, while a PNG arrives at its own size and is
        // scaled by ToPixels. With an older SDL_image both take that second way.
        surface = format_ == Format::Svg ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_Load_RW(source, 0);
#else
        surface = IMG_Load_RW(source, 0);
#endif
        // The loaders leave the source open (the 0 asks for that), so it is closed once here,
        // whether or not decoding worked.
        SDL_RWclose(source);
    }
    if (!surface) {
        Log::Error("sprite '" + name_ + "': cannot be decoded (" + IMG_GetError() + ")");
        return {};
    }
    SpritePixels pixels = ToPixels(surface, width, height);
    SDL_FreeSurface(surface);
    // Empty pixels stand for a failed format conversion or a failed stretch, as ToPixels does no
    // logging of its own.
    if (pixels.Empty()) Log::Error("sprite '" + name_ + "': cannot be converted (" + SDL_GetError() + ")");
    return pixels;
}

}  // namespace Engine
