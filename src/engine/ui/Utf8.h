#pragma once
// The few UTF-8 steps the UI needs (entry fields count and remove whole
// characters, the width estimate walks code points). Malformed bytes count
// as one character each, so bad input never loops or overruns.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Bytes of the sequence that starts at text[at] (1 for a malformed byte).
size_t SequenceLength(std::string_view text, size_t at);
// The code point starting at text[at] (the byte itself when malformed).
char32_t Decode(std::string_view text, size_t at);
// Characters in the text.
size_t Count(std::string_view text);
// The text with its last character removed.
void PopBack(std::string& text);
// Appends the encoding of `code`.
void Append(std::string& text, char32_t code);

}  // namespace Engine::Utf8
