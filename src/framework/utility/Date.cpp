/*
 * Converts between instants and millisecond text, and counts calendar days in local time.
 */
#include "framework/utility/Date.h"

#include <charconv>
#include <cstdint>
#include <ctime>

#include "engine/core/DeviceClock.h"

namespace Vantor::Utility {
namespace {

std::chrono::sys_days LocalDate(Date::Time time) {
    // Floor, not truncation: half a second before 1970 becomes second -1, which keeps it on the
    // earlier date.
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count());
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace

std::optional<Date::Time> Date::GetDateTimeByTimestamp(std::string_view timestamp) {
    std::int64_t ms = 0;
    const char* end = timestamp.data() + timestamp.size();
    auto [ptr, ec] = std::from_chars(timestamp.data(), end, ms);
    // The whole text must be consumed: "12x" stops at the x and is refused, as are an empty text
    // and a leading space or plus sign. A leading minus is accepted.
    if (ec != std::errc() || ptr != end || timestamp.empty()) return std::nullopt;
    // Beyond about 292 years from 1970 the clock's nanosecond count overflows.
    constexpr std::int64_t kLimit = INT64_MAX / 1'000'000;
    if (ms > kLimit || ms < -kLimit) return std::nullopt;
    return Time(std::chrono::milliseconds(ms));
}

std::string Date::GetTimeStamp() { return GetTimeStamp(Engine::DeviceClock::Now()); }

std::string Date::GetTimeStamp(Time time) {
    return std::to_string(std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count());
}

// Counts date changes, not elapsed hours: 23:59 to 00:01 the next day gives 1, and 00:01 to 23:59
// on one day gives 0.
int Date::DateDiff(Time start, Time end) { return static_cast<int>((LocalDate(end) - LocalDate(start)).count()); }

}  // namespace Vantor::Utility
