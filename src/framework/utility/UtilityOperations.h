#pragma once
// Free-standing text, list and chance helpers of the framework. Random draws
// use the engine's shared generator. Trimming removes ASCII white space.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Utility {

// "[1|2|3]": the values between brackets, separated by '|'.
std::string BuildVector(std::span<const int> values);
// Reads BuildVector's form after trimming. Raises VantorFrameworkException
// "ParseVector Error" for a text shorter than 4 characters or not in brackets
// (so "[]" and "[5]" fail), FormatError for a piece that is not an integer.
std::vector<int> ParseVector(std::string_view text);
// The trimmed, non-empty pieces between `c` separators; nullopt when none.
std::optional<std::vector<std::string>> Split_Trim(std::string_view str, char c);
// True when p >= a draw from 1 to 99.
bool IsPassProbability(int p);
// Up to `count` distinct integers from [min, max), in draw order; all of the
// range in order when count is not below its size.
std::vector<int> GetRandomNum(int min, int max, int count);
// The same over the range without `exclude`. The candidates are listed, so
// keep the range small (tables of a few hundred values).
std::vector<int> GetRandomNum(int min, int max, int count, const std::vector<int>& exclude);
// The texts between each `left` and the next `right` after it; the whole text
// when there is no such pair (or a delimiter is empty).
std::vector<std::string> SplitSubStringsAround(std::string_view left, std::string_view right, std::string_view text);
// One CSV line split at commas outside double quotes; quoted cells lose their
// surrounding quotes, except the last cell, which is kept as it is.
std::vector<std::string> SplitOfCsv(std::string_view text);
// "12.5%" -> 0.125: trimmed, the last '%' removed, divided by 100 (empty text
// gives 0). A bad number fails as Float::Parse does.
float ConvertPercent(std::string_view text);

}  // namespace Vantor::Utility
