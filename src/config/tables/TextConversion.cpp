#include "config/tables/TextConversion.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Vantor {

namespace {
// Appended piece by piece: g++ 12 warns (falsely) about "literal" + string here.
// The text comes from a file (a table, the settings) and the message ends up
// in log lines, so it is quoted escaped.
std::string NotA(std::string_view text, std::string_view typeName) {
    const std::string quoted = Engine::Log::Escape(text);
    std::string message;
    message.reserve(quoted.size() + typeName.size() + 12);
    message.append(1, '"').append(quoted).append("\" is not a ").append(typeName);
    return message;
}
}  // namespace

TextConversionError::TextConversionError(std::string_view text, std::string_view typeName)
    : std::invalid_argument(NotA(text, typeName)) {}

std::string_view TextConversion::Trim(std::string_view text) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

bool TextConversion::ToBool(std::string_view text) {
    std::string s(Trim(text));
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "true") return true;
    if (s == "false") return false;
    throw TextConversionError(text, "boolean (True or False)");
}

}  // namespace Vantor
