#pragma once
// Millisecond time stamps and calendar-day differences. A time is an instant
// (system_clock); calendar dates are taken in the device's local time zone.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Vantor::Utility {

struct Date {
    using Time = std::chrono::system_clock::time_point;

    // The instant of a millisecond stamp, or nullopt when the text is not a
    // whole decimal number.
    static std::optional<Time> GetDateTimeByTimestamp(std::string_view timestamp);
    // Whole milliseconds from 1970-01-01 00:00 UTC to now (the device clock), as decimal text.
    static std::string GetTimeStamp();
    // The same for a given instant.
    static std::string GetTimeStamp(Time time);
    // Whole calendar days from the local date of `start` to that of `end`
    // (negative when end is on an earlier date).
    static int DateDiff(Time start, Time end);
};

}  // namespace Vantor::Utility
