/*
 * Steps through UTF-8 text one character at a time. SequenceLength decides where each character
 * ends, and Decode, Count and PopBack all rely on it, so they agree on malformed input too.
 */
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t ExpectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte, or a lead of 0xF8 and above, stands alone.
    return 1;
}

}  // namespace

// `at` must lie inside the text, since the lead byte is read unchecked.
size_t SequenceLength(std::string_view text, size_t at) {
    const size_t n = ExpectedLength(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text counts as one byte.
    if (n == 1 || at + n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    }
    return n;
}

char32_t Decode(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t n = SequenceLength(text, at);
    if (n == 1) return lead;
    // The shift leaves just the lead's payload bits. For E2 82 AC, n is 3 and the mask 0x0F,
    // giving 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

size_t Count(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
    return count;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    // Walk forward so a malformed tail is removed byte by byte, as it was counted.
    size_t last = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) last = i;
    text.erase(last);
}

// Picks the shortest form by range: 0xE9 is below 0x800 and becomes C3 A9.
void Append(std::string& text, char32_t code) {
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace Engine::Utf8
