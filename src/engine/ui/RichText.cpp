/*
 * Splits marked-up text into plain bytes and the colour runs over them, in one left-to-right pass.
 * ReadTag decides whether a '<' opens a tag and how many bytes it takes. Parse keeps a stack of
 * open colours; at each colour tag it closes the current run through AppendRun and starts the next
 * at the plain text's present length. Run offsets therefore count bytes of the stripped text, not
 * of the input.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

#include "engine/core/JsonMath.h"

namespace Engine::RichText {
namespace {

struct Tag {
    size_t length = 0;         // bytes from '<' to '>' inclusive
    bool closing = false;
    std::string_view name;
    std::string_view value;    // after '=', quotes removed
};

bool IsNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-'; }

// A tag starting at text[at] == '<', or nullopt when it is plain text.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
    size_t i = at + 1;
    Tag tag;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // No letter or '-' follows, as in "a <3 b", so the '<' is ordinary text.
    if (i == nameStart) return std::nullopt;
    tag.name = text.substr(nameStart, i - nameStart);
    if (i < text.size() && text[i] == '=') {
        // Closing tags take no value: "</color=red>" stays as text.
        if (tag.closing) return std::nullopt;
        const size_t valueStart = ++i;
        while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
        tag.value = text.substr(valueStart, i - valueStart);
        // Two characters at least, or a lone quote would count as both its opening and its closing
        // one.
        if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
            tag.value.back() == tag.value.front()) {
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
    }
    // Rejects text that ends too early, a stray character as in "<b >", and a value cut short by
    // another '<'.
    if (i >= text.size() || text[i] != '>') return std::nullopt;
    tag.length = i + 1 - at;
    return tag;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Named { const char* name; Color color; };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},         {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},   {"purple", {0.63f, 0.125f, 0.94f, 1}},
    };
    for (const Named& n : kNames) {
        if (EqualsIgnoreCase(name, n.name)) return n.color;
    }
    return std::nullopt;
}

std::optional<Color> TagColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHexColor(value);
    return NamedColor(value);
}

void AppendRun(RichTextResult& out, size_t begin, Color color) {
    const size_t end = out.plain.size();
    // Adjacent tags leave nothing between them, and an empty run is not recorded.
    if (end == begin) return;
    // A tag that repeats the surrounding colour extends the last run instead of splitting it.
    if (!out.runs.empty() && out.runs.back().end == begin && out.runs.back().color == color) {
        out.runs.back().end = end;
        return;
    }
    out.runs.push_back({begin, end, color});
}

}  // namespace

RichTextResult Parse(std::string_view text, Color baseColor) {
    RichTextResult out;
    out.plain.reserve(text.size());
    // The bottom entry is the label's own colour and is never popped, so back() is valid
    // throughout.
    std::vector<Color> stack{baseColor};
    size_t runStart = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (std::optional<Tag> tag = ReadTag(text, i)) {
                if (EqualsIgnoreCase(tag->name, "color")) {
                    // The text so far belongs to the colour on top, so its run is closed before
                    // the stack changes. "a<color=red>b</color>c" gives runs [0,1), [1,2) and
                    // [2,3).
                    AppendRun(out, runStart, stack.back());
                    runStart = out.plain.size();
                    if (tag->closing) {
                        // A closing tag with no open partner changes nothing.
                        if (stack.size() > 1) stack.pop_back();
                    } else {
                        // A colour that does not parse keeps the current one,
                        // so its closing tag still pairs up.
                        Color c = stack.back();
                        if (std::optional<Color> parsed = TagColor(tag->value)) {
                            c = *parsed;
                            // Scaled by the label's alpha, not the enclosing tag's, so nested tags
                            // do not fade twice.
                            c.a *= baseColor.a;
                        }
                        stack.push_back(c);
                    }
                }
                i += tag->length;
                continue;
            }
        }
        out.plain.push_back(text[i]);
        ++i;
    }
    AppendRun(out, runStart, stack.back());
    return out;
}

std::string Strip(std::string_view text) { return Parse(text, Color::White()).plain; }

}  // namespace Engine::RichText
