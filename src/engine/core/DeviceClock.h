#pragma once
// The device's "now": the one clock the whole program reads for dates, time
// stamps and Unix seconds. Any thread may read it (the embedded reward
// server answers its time stamp from it).
//
// In a window it is the real time. A headless run drives it: it starts at a
// chosen instant (--now) and moves with game time, frame by frame, so a
// seeded run sees the same dates every time; Skip moves it forward without
// frames (the phone left alone overnight).
//
// Writers (StartAt, SetElapsed, Skip, UseRealTime) are main thread only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace Engine {

class DeviceClock {
public:
    // Microseconds since 1970-01-01 00:00:00 UTC.
    static int64_t NowMicros();
    static int64_t NowMillis() { return FloorDiv(NowMicros(), 1000); }
    static int64_t NowSeconds() { return FloorDiv(NowMicros(), 1'000'000); }
    static std::chrono::system_clock::time_point Now();
    // Seconds the program has been running on this clock: driven, the game
    // time since StartAt plus everything skipped; on the real time, since the
    // process started.
    static double SinceStart();

    // From now on the clock stands at `unixMicros` plus the game time given
    // to SetElapsed plus everything skipped.
    static void StartAt(int64_t unixMicros);
    // Back to the real time (tests, the window).
    static void UseRealTime();
    // True between StartAt and UseRealTime.
    static bool IsDriven();
    // The game time since the start, in seconds (the fixed clock's frame time).
    static void SetElapsed(double seconds);
    // Moves the clock forward by `seconds` (>= 0) without running frames.
    static void Skip(double seconds);

    // The real time, whatever the mode.
    static int64_t RealMicros();

    // ISO 8601 in UTC or with an offset: "2024-05-01", "2024-05-01T08:30",
    // "2024-05-01T08:30:15Z", "2024-05-01 08:30:15.250+02:00". Microseconds
    // since the epoch, or nullopt when the text is not such a time.
    static std::optional<int64_t> ParseIso8601(std::string_view text);
    // "2024-05-01T08:30:15Z" for whole seconds since the epoch.
    static std::string FormatIso8601(int64_t unixSeconds);

private:
    static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
};

// The fixed 60 fps clock of headless runs that also moves the device clock:
// each frame's time becomes the device clock's elapsed game time.
class DeviceClockFollower : public FixedClock {
public:
    using FixedClock::FixedClock;
    double Sample(int64_t frameIndex) override;
};

}  // namespace Engine
