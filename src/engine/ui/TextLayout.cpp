/*
 * Turns plain text into measured lines and cuts a line into pieces of one colour and one font.
 * Break walks the paragraphs between newlines and passes each to BreakParagraph, which takes words
 * from WordEnd, measures the growing line and stores finished lines through AddLine. Positions are
 * byte offsets into the text passed in, so they mean something only together with that same text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace Engine::TextLayout {
namespace {

// Marks a line may not start with, and marks it may not end with.
bool NoLineStart(char32_t c) {
    switch (c) {
        case U'。': case U'、': case U'，': case U'．': case U'！': case U'？': case U'）': case U'」': case U'』':
        case U'】': case U'〉': case U'》': case U'ー': case U'…': case U'・': case U'：': case U'；': case U'〜':
        case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
        case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
        case ')': case '.': case ',': case '!': case '?': case ':': case ';':
            return true;
        default:
            return false;
    }
}

bool NoLineEnd(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case '(':
            return true;
        default:
            return false;
    }
}

// Where the word that starts at `i` ends: at a space, or where a line may
// break between two characters of a script written without spaces.
size_t WordEnd(std::string_view text, size_t i, size_t end) {
    size_t j = i;
    while (j < end && text[j] != ' ') {
        const size_t next = j + Utf8::SequenceLength(text, j);
        // A break needs a wide character on at least one side and marks that allow it. "日本。" gives
        // "日" and then "本。", because the full stop may not start a line.
        if (next < end && text[next] != ' ') {
            const char32_t a = Utf8::Decode(text, j), b = Utf8::Decode(text, next);
            if ((TextMeasure::IsWide(a) || TextMeasure::IsWide(b)) && !NoLineStart(b) && !NoLineEnd(a)) return next;
        }
        j = next;
    }
    return j;
}

size_t TrimEnd(std::string_view text, size_t begin, size_t end) {
    while (end > begin && text[end - 1] == ' ') --end;
    return end;
}

void AddLine(TextLayoutResult& out, std::string_view text, size_t begin, size_t end, const TextStyle& style) {
    end = TrimEnd(text, begin, end);
    const float width = TextMeasure::Width(style, text.substr(begin, end - begin));
    out.lines.push_back({begin, end, width});
    out.width = std::max(out.width, width);
}

void BreakParagraph(TextLayoutResult& out, std::string_view text, size_t begin, size_t end,
                    const TextStyle& style, float maxWidth) {
    // Without a limit the paragraph stays one line and keeps its leading spaces; only trailing
    // ones are trimmed.
    if (maxWidth <= 0) {
        AddLine(out, text, begin, end, style);
        return;
    }
    size_t lineBegin = begin;
    size_t lineEnd = begin;  // end of the last word that fits
    size_t i = begin;
    while (i < end) {
        const size_t wordEnd = WordEnd(text, i, end);
        const std::string_view candidate = text.substr(lineBegin, wordEnd - lineBegin);
        // The first word of a line is accepted whatever its width, or an overlong word would
        // produce an empty line before it. With a limit of 100, words of 40 and spaces of 10, two
        // words make 90 and stay; a third makes 140, so the line closes after the second.
        if (lineEnd > lineBegin && TextMeasure::Width(style, candidate) > maxWidth) {
            AddLine(out, text, lineBegin, lineEnd, style);
            lineBegin = i;
        }
        lineEnd = wordEnd;
        // At a leading space WordEnd returns i itself, so the space loop below is what moves the
        // scan on.
        i = wordEnd;
        while (i < end && text[i] == ' ') ++i;
        if (lineEnd == lineBegin) lineBegin = i;  // leading spaces of a line are dropped
    }
    // A paragraph of spaces leaves lineBegin past lineEnd; the max turns that into an empty line.
    // Blank paragraphs thus still count towards the height.
    AddLine(out, text, lineBegin, std::max(lineBegin, lineEnd), style);
}

}  // namespace

TextLayoutResult Break(std::string_view plain, const TextStyle& style, float maxWidth, float lineSpacing) {
    TextLayoutResult out;
    out.lineHeight = TextMeasure::LineHeight(style) * lineSpacing;
    // Empty text has a line height but no lines and no height.
    if (plain.empty()) return out;
    size_t begin = 0;
    while (true) {
        size_t nl = plain.find('\n', begin);
        size_t end = nl == std::string_view::npos ? plain.size() : nl;
        BreakParagraph(out, plain, begin, end, style, maxWidth);
        if (nl == std::string_view::npos) break;
        // After a final newline this equals the text size, so "a\n" gives two lines, the second
        // empty.
        begin = nl + 1;
    }
    out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return out;
}

// Walks both run lists in step, so each must be in ascending order. Line [0, 10) with colours [0,
// 4), [4, 10) and fonts [0, 6), [6, 10) gives [0, 4), [4, 6), [6, 10).
std::vector<TextPiece> Pieces(size_t begin, size_t end, const std::vector<ColorRun>& colors,
                              const std::vector<FontRun>& fonts) {
    std::vector<TextPiece> pieces;
    size_t c = 0, f = 0;
    while (c < colors.size() && f < fonts.size()) {
        const size_t b = std::max({begin, colors[c].begin, fonts[f].begin});
        const size_t e = std::min({end, colors[c].end, fonts[f].end});
        // Runs that end before the line starts give b >= e and add nothing.
        if (b < e) pieces.push_back({b, e, c, f});
        if (e >= end) break;
        // Step past whichever run ends first (both when they end together).
        const size_t colorEnd = colors[c].end, fontEnd = fonts[f].end;
        if (colorEnd <= fontEnd) ++c;
        if (fontEnd <= colorEnd) ++f;
    }
    return pieces;
}

}  // namespace Engine::TextLayout
