#pragma once
// Widths and line heights of label text, in layout units (a font size of
// 36 is 36 layout units, as a TTF point size is pixels at scale 1).
//
// With a font, SDL_ttf measures (TTF_SizeUTF8 on the font opened at the
// rounded size, bold / italic applied). Without one (no font resolved, or
// headless tests without font files) a fixed estimate stands in, the same on
// every machine: per character 0.55 x size, 0.3 x size for a space and for
// the narrow marks "il.,:;!|'", 1.0 x size for wide CJK / Hangul / kana
// characters; lines are 1.2 x size apart.

#include <memory>
#include <string_view>

namespace Engine {

class Font;

struct TextStyle {
    std::shared_ptr<Font> font;      // nullptr: the estimate
    float size = 36;
    bool bold = false;
    bool italic = false;
    float characterSpacing = 0;      // layout units added after each character
};

class TextMeasure {
public:
    // Width of one line of plain text.
    static float Width(const TextStyle& style, std::string_view text);
    // Distance between two baselines at line spacing 1.
    static float LineHeight(const TextStyle& style);
    // The font-less estimate of Width.
    static float EstimateWidth(float size, float characterSpacing, std::string_view text);
    // Closes the fonts opened for measuring (before TTF_Quit at shutdown).
    static void ReleaseFonts();
};

}  // namespace Engine
