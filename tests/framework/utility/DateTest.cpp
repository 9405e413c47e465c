// Millisecond stamps and local calendar-day differences.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "framework/utility/Date.h"

using Vantor::Utility::Date;
using namespace std::chrono;

namespace {

// Runs the test in a fixed zone (UTC+8, no daylight saving) and restores the old one.
class FixedTimeZone {
public:
    // Swaps the process-wide TZ variable. The C library keeps its zone data cached, so tzset has
    // to follow setenv before local-time calls see the new zone. Other threads share this setting
    // while the object lives.
    explicit FixedTimeZone(const char* tz) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has run.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~FixedTimeZone() {
        // A variable that was absent is removed again, since leaving TZ set to anything would not
        // be the same state.
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty optional means TZ was not set at all, which differs from being set to an empty text.
    std::optional<std::string> previous_;
};

TEST(DateTest, StampsAreWholeMillisecondsSinceTheEpoch) {
    // The extra 999us sit below one millisecond and must be cut off, not rounded up: the stamp
    // ends in 345, not 346.
    const Date::Time noon = sys_days{2024y / June / 11} + 12h + 345ms + 999us;
    EXPECT_EQ(Date::GetTimeStamp(noon), "1718107200345");
    EXPECT_EQ(Date::GetDateTimeByTimestamp("1718107200345"), sys_days{2024y / June / 11} + 12h + 345ms);
    EXPECT_EQ(Date::GetTimeStamp(Date::Time{}), "0");
    // Parsing must consume the whole text, so a trailing letter, a fraction or a leading space
    // fails. The 20-digit value exceeds 64 bits; the last one fits as milliseconds but overflows
    // once scaled by 1,000,000 to nanoseconds.
    for (const char* bad : {"", "12a", "1.5", " 12", "99999999999999999999", "9223372036854775"}) {
        EXPECT_EQ(Date::GetDateTimeByTimestamp(bad), std::nullopt) << bad;
    }
    // Clock readings on both sides bracket the argument-less stamp, so no exact time has to be
    // assumed.
    const long long before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const long long now = std::stoll(Date::GetTimeStamp());
    const long long after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(DateTest, DayDifferencesFollowTheLocalCalendar) {
    // POSIX zone texts count hours west of Greenwich, so the minus sign in "XST-8" gives UTC+8.
    FixedTimeZone zone("XST-8");
    const Date::Time lateEvening = sys_days{2024y / June / 10} + 15h + 30min;  // 23:30 local
    const Date::Time afterMidnight = lateEvening + 1h;                        // 00:30 local, next day
    const Date::Time nextMorning = lateEvening + 9h;                          // same local day as afterMidnight
    // Calendar days count, not elapsed hours: one hour across midnight gives 1, while the eight
    // hours from 00:30 to 08:30 give 0. Swapping the arguments flips the sign.
    EXPECT_EQ(Date::DateDiff(lateEvening, afterMidnight), 1);
    EXPECT_EQ(Date::DateDiff(afterMidnight, nextMorning), 0);
    EXPECT_EQ(Date::DateDiff(afterMidnight, lateEvening), -1);
    EXPECT_EQ(Date::DateDiff(lateEvening, lateEvening + days(365)), 365);
}

}  // namespace
