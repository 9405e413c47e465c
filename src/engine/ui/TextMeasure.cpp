/*
 * Measures text with SDL_ttf and falls back to a fixed estimate where no font can be opened. Open
 * finds or creates a handle in a process-wide cache, Styled sets bold and italic on it, and Width
 * sums the runs that FontRuns assigns to the label font and its fallbacks. Handles are shared
 * between labels and carry their style with them, so Styled has to run before each measurement.
 */
#include "engine/ui/TextMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/FontFallback.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Fonts opened for measuring, one handle per font file at the reference
// size. The cache is never destroyed (closing fonts after a TTF_Quit
// elsewhere would crash at exit); ReleaseFonts closes them in an orderly
// shutdown.
struct OpenFont {
    std::shared_ptr<Font> font;  // keeps the bytes SDL_ttf reads from alive
    const void* file;            // the bytes: two names of one file share a handle
    TTF_Font* handle;
};

// ttfReady means SDL_ttf was seen running; ttfFailed, once set, stops further start attempts and
// repeated warnings.
struct FontCache {
    std::vector<OpenFont> open;
    bool ttfReady = false;
    bool ttfFailed = false;
};

FontCache& Cache() {
    static auto* cache = new FontCache();
    return *cache;
}

// The cache owns the returned handle, so callers must not close it. Returns nullptr for no font, a
// font without bytes, or a failed start or open.
TTF_Font* Open(const std::shared_ptr<Font>& font) {
    if (!font) return nullptr;
    FontCache& cache = Cache();
    // Checked before the lookup, which would otherwise hand out a dead handle.
    if (cache.ttfReady && TTF_WasInit() == 0) {
        // Someone shut SDL_ttf down: the handles died with it (not closable).
        cache.open.clear();
        cache.ttfReady = false;
    }
    const auto& bytes = font->Bytes();
    const void* file = bytes.data();
    for (const OpenFont& f : cache.open) {
        // The null check keeps fonts without data from matching each other.
        if (f.font == font || (file && f.file == file)) return f.handle;
    }
    if (cache.ttfFailed || bytes.empty()) return nullptr;
    if (!cache.ttfReady) {
        // If SDL_ttf is already running, it is used as it is and not initialised a second time.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            cache.ttfFailed = true;
            Log::Warning(std::string("text is measured by estimate: SDL_ttf did not start: ") + TTF_GetError());
            return nullptr;
        }
        cache.ttfReady = true;
    }
    // SDL reads this memory in place without copying it, which is why the cache entry must hold
    // the font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to SDL_ttf, which frees it with the font and also when opening fails.
    TTF_Font* handle = rw ? TTF_OpenFontRW(rw, 1, TextMeasure::kReferenceSize) : nullptr;
    if (!handle) {
        Log::Warning("font \"" + font->Name() + "\" cannot be opened for measuring: " + TTF_GetError());
        return nullptr;
    }
    cache.open.push_back({font, file, handle});
    return handle;
}

// The handle of `font` with the style's bold / italic set.
TTF_Font* Styled(const std::shared_ptr<Font>& font, const TextStyle& style) {
    TTF_Font* handle = Open(font);
    if (!handle) return nullptr;
    const int wanted = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    // Setting a style flushes the glyphs SDL_ttf has cached, even when nothing changes, so an
    // equal style is left alone.
    if (TTF_GetFontStyle(handle) != wanted) TTF_SetFontStyle(handle, wanted);
    return handle;
}

// From reference pixels to layout units: at size 36 the factor is 0.36, so 250 pixels become 90
// units.
float Scale(const TextStyle& style) { return style.size / static_cast<float>(TextMeasure::kReferenceSize); }

bool IsNarrow(char32_t c) {
    switch (c) {
        case ' ': case 'i': case 'l': case '.': case ',': case ':': case ';': case '!': case '|': case '\'':
            return true;
        default:
            return false;
    }
}

// Characters that belong to the one before them: spaces and the combining
// marks of the scripts the game shows (Thai vowels and tone marks among them).
bool Follows(char32_t c) {
    // Besides the spaces and Thai marks: combining diacritics, the kana voicing marks, variation
    // selectors and the zero-width joiner.
    return c == ' ' || c == 0x00A0 || (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D;
}

}  // namespace

// Also decides where TextLayout may break a line, so changing a range moves line breaks as well as
// estimated widths. Half-width katakana, from U+FF61, are left out.
bool TextMeasure::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

// The spacing follows the last character too. "Hi" at size 36 with spacing 2 is 19.8 + 2 + 10.8 +
// 2 = 34.6.
float TextMeasure::EstimateWidth(float size, float characterSpacing, std::string_view text) {
    float width = 0;
    for (size_t i = 0; i < text.size(); i += Utf8::SequenceLength(text, i)) {
        const char32_t c = Utf8::Decode(text, i);
        width += size * (TextMeasure::IsWide(c) ? 1.0f : IsNarrow(c) ? 0.3f : 0.55f) + characterSpacing;
    }
    return width;
}

bool TextMeasure::HasGlyph(const std::shared_ptr<Font>& font, char32_t code) {
    TTF_Font* handle = Open(font);
    return handle && TTF_GlyphIsProvided32(handle, static_cast<Uint32>(code)) != 0;
}

std::vector<FontRun> TextMeasure::FontRuns(const std::shared_ptr<Font>& font, std::string_view text) {
    std::vector<FontRun> runs;
    if (text.empty()) return runs;
    if (!Open(font)) {
        // Nothing could be checked here, so the run counts as provided.
        runs.push_back({0, text.size(), font, true});
        return runs;
    }
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8::SequenceLength(text, i);
        const char32_t c = Utf8::Decode(text, i);
        std::shared_ptr<Font> drawer;
        bool provided = true;
        // Tested before the label's own font: otherwise a space after a word drawn by a fallback
        // would switch back and split the run.
        if (!runs.empty() && Follows(c) && HasGlyph(runs.back().font, c)) {
            drawer = runs.back().font;
        } else if (c == '\n' || HasGlyph(font, c)) {
            // A newline draws nothing, so it is not looked for in the fallback chain.
            drawer = font;
        } else {
            for (size_t k = 0; k < FontFallback::Size() && !drawer; ++k) {
                std::shared_ptr<Font> fallback = FontFallback::At(k);
                if (fallback && HasGlyph(fallback, c)) drawer = std::move(fallback);
            }
            if (!drawer) {
                drawer = font;
                provided = false;
            }
        }
        if (!runs.empty() && runs.back().font == drawer) {
            runs.back().end = i + length;
            // One missing character marks the whole merged run as not provided.
            runs.back().provided = runs.back().provided && provided;
        } else {
            runs.push_back({i, i + length, std::move(drawer), provided});
        }
        i += length;
    }
    return runs;
}

float TextMeasure::Width(const TextStyle& style, std::string_view text) {
    if (text.empty()) return 0;
    if (!Styled(style.font, style)) return EstimateWidth(style.size, style.characterSpacing, text);
    float width = 0;
    for (const FontRun& run : FontRuns(style.font, text)) {
        TTF_Font* handle = Styled(run.font, style);
        // SDL_ttf needs a terminated string, which a view into the text is not.
        const std::string piece(text.substr(run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (!handle || TTF_SizeUTF8(handle, piece.c_str(), &w, &h) != 0) {
            // Spacing is 0 here because the return below adds it for every character of the text;
            // passing it would count it twice.
            width += EstimateWidth(style.size, 0, piece);
            continue;
        }
        width += static_cast<float>(w) * Scale(style);
    }
    return width + style.characterSpacing * static_cast<float>(Utf8::Count(text));
}

// Only the label's font counts; fallback glyphs do not change the distance. Without a handle, size
// 36 gives 43.2.
float TextMeasure::LineHeight(const TextStyle& style) {
    TTF_Font* handle = Styled(style.font, style);
    if (!handle) return style.size * 1.2f;
    return static_cast<float>(TTF_FontLineSkip(handle)) * Scale(style);
}

void TextMeasure::ReleaseFonts() {
    FontCache& cache = Cache();
    // Handles are closed before the entries go, since the entries keep alive the bytes they read.
    // Measuring afterwards opens the fonts again.
    for (const OpenFont& f : cache.open) TTF_CloseFont(f.handle);
    cache.open.clear();
}

}  // namespace Engine
