#pragma once
// Colour markup in label texts: <color=#rrggbb> or <color=#rrggbbaa> (also a
// few names such as <color=red>, and the value in quotes) up to </color>,
// nested. Other tags (<b>, <size=40>, </i>, ...) are removed; a '<' that does
// not start a well-formed tag stays as text. A tag colour sets red, green
// and blue and its own alpha times the label's alpha, so a fading label fades
// its coloured words too.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A stretch of the plain text in one colour: bytes [begin, end).
struct ColorRun {
    size_t begin = 0;
    size_t end = 0;
    Color color;
    bool operator==(const ColorRun&) const = default;
};

struct RichTextResult {
    std::string plain;            // the text without tags
    std::vector<ColorRun> runs;   // cover `plain` in order; none when it is empty
};

namespace RichText {

// Parses `text`; untagged text takes `baseColor`.
RichTextResult Parse(std::string_view text, Color baseColor);
// The text with every tag removed.
std::string Strip(std::string_view text);

}  // namespace RichText
}  // namespace Engine
