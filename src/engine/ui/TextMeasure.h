#pragma once
// Widths and line heights of label text, in layout units (a font size of
// 36 is 36 layout units, as a TTF point size is pixels at scale 1).
//
// With a font, SDL_ttf measures: each font is opened once, at a reference
// size, and its widths scale with the size asked for (bold / italic
// applied), so measuring a label at many sizes opens nothing more. Glyphs
// the font lacks are measured in the fallback font that draws them
// (FontRuns). Without a font (no font resolved, or headless tests without
// font files) a fixed estimate stands in, the same on every machine: per
// character 0.55 x size, 0.3 x size for a space and for the narrow marks
// "il.,:;!|'", 1.0 x size for wide CJK / Hangul / kana characters; lines
// are 1.2 x size apart.

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

struct TextStyle {
    std::shared_ptr<Font> font;      // nullptr: the estimate
    float size = 36;
    bool bold = false;
    bool italic = false;
    float characterSpacing = 0;      // layout units added after each character
};

// Bytes [begin, end) of a text drawn in one font.
struct FontRun {
    size_t begin = 0;
    size_t end = 0;
    std::shared_ptr<Font> font;
    // False when no font of the chain has some character of the run (it
    // shows as a box in `font`, the label's own).
    bool provided = true;
};

class TextMeasure {
public:
    // The point size fonts are opened at for measuring.
    static constexpr int kReferenceSize = 100;

    // Width of one line of plain text.
    static float Width(const TextStyle& style, std::string_view text);
    // Distance between two baselines at line spacing 1 (the label font's).
    static float LineHeight(const TextStyle& style);
    // The font-less estimate of Width.
    static float EstimateWidth(float size, float characterSpacing, std::string_view text);

    // `text` cut into runs of the font that draws them: `font` where it has
    // the character, else the first font of the fallback chain that has it.
    // Spaces and combining marks stay in the run before them when its font
    // has them, so a word and its marks are drawn by one font. Without a
    // font (or without SDL_ttf) one run of `font` covers the text.
    static std::vector<FontRun> FontRuns(const std::shared_ptr<Font>& font, std::string_view text);
    // Whether `font` has a glyph for `code` (false when it cannot be opened).
    static bool HasGlyph(const std::shared_ptr<Font>& font, char32_t code);
    // A wide (full-width) character: CJK, kana, Hangul and full-width forms.
    static bool IsWide(char32_t code);

    // Closes the fonts opened for measuring (before TTF_Quit at shutdown).
    static void ReleaseFonts();
};

}  // namespace Engine
