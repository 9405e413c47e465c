#include "engine/ui/TextMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Fonts opened for measuring, by font and point size. The cache is never
// destroyed (closing fonts after a TTF_Quit elsewhere would crash at exit);
// ReleaseFonts closes them in an orderly shutdown.
struct OpenFont {
    std::shared_ptr<Font> font;  // keeps the bytes SDL_ttf reads from alive
    int pointSize;
    TTF_Font* handle;
};

struct FontCache {
    std::vector<OpenFont> open;
    bool ttfReady = false;
    bool ttfFailed = false;
};

FontCache& Cache() {
    static auto* cache = new FontCache();
    return *cache;
}

constexpr size_t kMaxOpenFonts = 32;

TTF_Font* Open(const std::shared_ptr<Font>& font, int pointSize) {
    FontCache& cache = Cache();
    if (cache.ttfReady && TTF_WasInit() == 0) {
        // Someone shut SDL_ttf down: the handles died with it (not closable).
        cache.open.clear();
        cache.ttfReady = false;
    }
    for (const OpenFont& f : cache.open) {
        if (f.font == font && f.pointSize == pointSize) return f.handle;
    }
    if (cache.ttfFailed || font->Bytes().empty()) return nullptr;
    if (!cache.ttfReady) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            cache.ttfFailed = true;
            Log::Warning(std::string("text is measured by estimate: SDL_ttf did not start: ") + TTF_GetError());
            return nullptr;
        }
        cache.ttfReady = true;
    }
    const auto& bytes = font->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* handle = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!handle) {
        Log::Warning("font \"" + font->Name() + "\" cannot be opened for measuring: " + TTF_GetError());
        return nullptr;
    }
    if (cache.open.size() >= kMaxOpenFonts) {
        TTF_CloseFont(cache.open.front().handle);
        cache.open.erase(cache.open.begin());
    }
    cache.open.push_back({font, pointSize, handle});
    return handle;
}

int PointSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

bool IsNarrow(char32_t c) {
    switch (c) {
        case ' ': case 'i': case 'l': case '.': case ',': case ':': case ';': case '!': case '|': case '\'':
            return true;
        default:
            return false;
    }
}

TTF_Font* Styled(const TextStyle& style) {
    if (!style.font) return nullptr;
    TTF_Font* handle = Open(style.font, PointSize(style.size));
    if (!handle) return nullptr;
    const int wanted = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    if (TTF_GetFontStyle(handle) != wanted) TTF_SetFontStyle(handle, wanted);
    return handle;
}

}  // namespace

float TextMeasure::EstimateWidth(float size, float characterSpacing, std::string_view text) {
    float width = 0;
    for (size_t i = 0; i < text.size(); i += Utf8::SequenceLength(text, i)) {
        const char32_t c = Utf8::Decode(text, i);
        width += size * (IsWide(c) ? 1.0f : IsNarrow(c) ? 0.3f : 0.55f) + characterSpacing;
    }
    return width;
}

float TextMeasure::Width(const TextStyle& style, std::string_view text) {
    if (text.empty()) return 0;
    TTF_Font* handle = Styled(style);
    if (!handle) return EstimateWidth(style.size, style.characterSpacing, text);
    const std::string line(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(handle, line.c_str(), &w, &h) != 0) {
        return EstimateWidth(style.size, style.characterSpacing, text);
    }
    // The font was opened at the rounded size; scale to the exact one.
    const float scale = style.size / static_cast<float>(PointSize(style.size));
    return static_cast<float>(w) * scale + style.characterSpacing * static_cast<float>(Utf8::Count(text));
}

float TextMeasure::LineHeight(const TextStyle& style) {
    TTF_Font* handle = Styled(style);
    if (!handle) return style.size * 1.2f;
    const float scale = style.size / static_cast<float>(PointSize(style.size));
    return static_cast<float>(TTF_FontLineSkip(handle)) * scale;
}

void TextMeasure::ReleaseFonts() {
    FontCache& cache = Cache();
    for (const OpenFont& f : cache.open) TTF_CloseFont(f.handle);
    cache.open.clear();
}

}  // namespace Engine
