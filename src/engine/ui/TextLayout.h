#pragma once
// Breaks plain label text into lines: at every '\n', and with a width limit
// also between words (greedily, at spaces; a word wider than the limit gets a
// line of its own and overflows). The renderer draws the same lines that the
// preferred sizes are measured from.

#include <string_view>
#include <vector>

#include "engine/ui/TextMeasure.h"

namespace Engine {

// One line: bytes [begin, end) of the plain text, trailing spaces excluded.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;        // the widest line
    float height = 0;       // lines x line height x line spacing
    float lineHeight = 0;   // baseline distance, line spacing applied
};

namespace TextLayout {

// maxWidth <= 0 breaks only at '\n'.
TextLayoutResult Break(std::string_view plain, const TextStyle& style, float maxWidth, float lineSpacing);

}  // namespace TextLayout
}  // namespace Engine
