#pragma once
// Large whole numbers in few characters, for a label too small for all the
// digits: 12345 reads "12.3K", 4560000 "4.56M", 1234567890 "1.23B". Digits
// are cut, never rounded up, so a count never reads more than it is
// (999999 is "999K", not "1000K").

#include <optional>
#include <string>
#include <string_view>

namespace Engine::ShortNumber {

// `text` when it is a whole number (an optional '-' and up to 18 digits) of
// 1000 or more, written with `significant` digits (at least those of the
// whole part before the unit) and the unit K, M, B or T; nullopt for any
// other text.
std::optional<std::string> Abbreviate(std::string_view text, int significant);

}  // namespace Engine::ShortNumber
