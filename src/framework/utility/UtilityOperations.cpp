/*
 * Converts small text formats to and from values, splits strings, and draws random numbers. The
 * parsers share Trim and the strict ParseInt, and work on string views into the caller's text,
 * copying only the pieces they return. The splitters walk the text once, cutting a piece at each
 * separator and moving the start just past it. Both GetRandomNum forms list the allowed values
 * first and let DrawDistinct pick from them.
 */
#include "framework/utility/UtilityOperations.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/NumberParse.h"

namespace Vantor::Utility {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// An Int32 in the invariant format: white space around, an optional sign.
int ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars accepts a minus but no plus, so "+5" is cut to "5". "+-5" and a lone "+" keep
    // their plus and fail below.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::overflow_error("Value was either too large or too small for an Int32.");
    // The end pointer must reach the end of the text, which rejects "12a" after its valid start.
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) throw FormatError();
    return value;
}

// Draws `count` distinct candidates, or returns them all when there are no more.
std::vector<int> DrawDistinct(std::vector<int> candidates, int count) {
    // This path makes no draw, so it leaves the generator's state alone. A negative count falls
    // through to a loop that never runs and gives an empty list.
    if (count >= static_cast<int>(candidates.size())) return candidates;
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) {
        int j = Engine::Random::Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[j]);
        // The last candidate fills the hole, which avoids shifting the rest and keeps a value from
        // being drawn twice. From [3, 4, 5] with j = 0, 3 is picked and [5, 4] remains.
        candidates[j] = candidates.back();
        candidates.pop_back();
    }
    return picked;
}

}  // namespace

std::string BuildVector(std::span<const int> values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += '|';
        out += std::to_string(values[i]);
    }
    return out + "]";
}

std::vector<int> ParseVector(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.size() < 4 || s.front() != '[' || s.back() != ']') throw VantorFrameworkException("ParseVector Error");
    std::string_view inner = s.substr(1, s.size() - 2);
    std::vector<int> values;
    size_t start = 0;
    // The index runs one past the last character so that the final piece, which no '|' follows, is
    // read too. In "[1||2]" the middle piece is empty and raises FormatError.
    for (size_t i = 0; i <= inner.size(); ++i) {
        if (i == inner.size() || inner[i] == '|') {
            values.push_back(ParseInt(inner.substr(start, i - start)));
            start = i + 1;
        }
    }
    return values;
}

std::optional<std::vector<std::string>> Split_Trim(std::string_view str, char c) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == c) {
            std::string_view piece = Trim(str.substr(start, i - start));
            if (!piece.empty()) pieces.emplace_back(piece);
            start = i + 1;
        }
    }
    if (pieces.empty()) return std::nullopt;
    return pieces;
}

// With p = 30 the draws 1 to 30 pass, 30 chances in 99. A p of 0 or less never passes; 99 or more
// always does.
bool IsPassProbability(int p) { return p >= Engine::Random::Range(1, 100); }

std::vector<int> GetRandomNum(int min, int max, int count) { return GetRandomNum(min, max, count, {}); }

std::vector<int> GetRandomNum(int min, int max, int count, const std::vector<int>& exclude) {
    std::vector<int> candidates;
    // An empty or reversed range leaves no candidates, and the result is then empty.
    for (long long v = min; v < max; ++v) {
        if (std::find(exclude.begin(), exclude.end(), static_cast<int>(v)) == exclude.end()) {
            candidates.push_back(static_cast<int>(v));
        }
    }
    return DrawDistinct(std::move(candidates), count);
}

std::vector<std::string> SplitSubStringsAround(std::string_view left, std::string_view right, std::string_view text) {
    std::vector<std::string> found;
    // Two empty delimiters would match at the same position forever, so the search needs this
    // check.
    if (!left.empty() && !right.empty()) {
        size_t pos = 0;
        while (true) {
            size_t open = text.find(left, pos);
            if (open == std::string_view::npos) break;
            size_t begin = open + left.size();
            size_t close = text.find(right, begin);
            if (close == std::string_view::npos) break;
            found.emplace_back(text.substr(begin, close - begin));
            // The search resumes after the closing delimiter, so pairs don't overlap. With "[" and
            // "]", "[a[b]c]" gives only "a[b".
            pos = close + right.size();
        }
    }
    if (found.empty()) found.emplace_back(text);
    return found;
}

std::vector<std::string> SplitOfCsv(std::string_view text) {
    std::vector<std::string> cells;
    bool inQuotes = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            // Each quote flips the state, so the comma in "a,b" stays in its cell while the quotes
            // are open.
            inQuotes = !inQuotes;
        } else if (text[i] == ',' && !inQuotes) {
            std::string_view cell = text.substr(start, i - start);
            if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
            cells.emplace_back(cell);
            start = i + 1;
        }
    }
    // The rest after the last comma is always a cell: "x," gives "x" and an empty one, and empty
    // text gives one empty cell.
    cells.emplace_back(text.substr(start));
    return cells;
}

float ConvertPercent(std::string_view text) {
    std::string number(Trim(text));
    if (size_t percent = number.rfind('%'); percent != std::string::npos) number.erase(percent, 1);
    return Float::Parse(number) / 100.0f;
}

}  // namespace Vantor::Utility
