#pragma once
// Breaks plain label text into lines: at every '\n', and with a width limit
// also between words (greedily, at spaces, and between the characters of the
// scripts written without spaces (Japanese, Chinese) except before closing
// marks such as "。" or after opening ones; a word wider than the limit gets
// a line of its own and overflows). The renderer draws the same lines that the
// preferred sizes are measured from, each cut into pieces of one colour and
// one font.

#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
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

// A stretch of a line in one colour and one font: bytes [begin, end) of the
// plain text, and the indices of its colour run and its font run.
struct TextPiece {
    size_t begin = 0;
    size_t end = 0;
    size_t colorRun = 0;
    size_t fontRun = 0;
    bool operator==(const TextPiece&) const = default;
};

namespace TextLayout {

// maxWidth <= 0 breaks only at '\n'.
TextLayoutResult Break(std::string_view plain, const TextStyle& style, float maxWidth, float lineSpacing);
// Bytes [begin, end) (a line) cut wherever the colour or the font changes,
// in order; bytes that no run covers are left out.
std::vector<TextPiece> Pieces(size_t begin, size_t end, const std::vector<ColorRun>& colors,
                              const std::vector<FontRun>& fonts);

}  // namespace TextLayout
}  // namespace Engine
