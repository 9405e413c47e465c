#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace Engine::TextLayout {
namespace {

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
    if (maxWidth <= 0) {
        AddLine(out, text, begin, end, style);
        return;
    }
    size_t lineBegin = begin;
    size_t lineEnd = begin;  // end of the last word that fits
    size_t i = begin;
    while (i < end) {
        size_t wordEnd = i;
        while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
        const std::string_view candidate = text.substr(lineBegin, wordEnd - lineBegin);
        if (lineEnd > lineBegin && TextMeasure::Width(style, candidate) > maxWidth) {
            AddLine(out, text, lineBegin, lineEnd, style);
            lineBegin = i;
        }
        lineEnd = wordEnd;
        i = wordEnd;
        while (i < end && text[i] == ' ') ++i;
        if (lineEnd == lineBegin) lineBegin = i;  // leading spaces of a line are dropped
    }
    AddLine(out, text, lineBegin, std::max(lineBegin, lineEnd), style);
}

}  // namespace

TextLayoutResult Break(std::string_view plain, const TextStyle& style, float maxWidth, float lineSpacing) {
    TextLayoutResult out;
    out.lineHeight = TextMeasure::LineHeight(style) * lineSpacing;
    if (plain.empty()) return out;
    size_t begin = 0;
    while (true) {
        size_t nl = plain.find('\n', begin);
        size_t end = nl == std::string_view::npos ? plain.size() : nl;
        BreakParagraph(out, plain, begin, end, style, maxWidth);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
    out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return out;
}

}  // namespace Engine::TextLayout
