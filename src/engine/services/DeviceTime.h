#pragma once
// "Now" as the kits report it: the Unix time of event records and session
// ids, and the time since the program started. The one place those readings
// come from, so a device clock can take them over. Main thread for
// SinceStart; UnixSeconds from any thread.

#include <cstdint>
#include <functional>

namespace Engine {

class DeviceTime {
public:
    // Whole seconds since 1970-01-01 UTC.
    static std::int64_t UnixSeconds();
    // Seconds since the program started: the current Application's unscaled
    // time (real time in a window, game time headless); 0 without one.
    static double SinceStart();
    // Replaces the Unix time source (tests); nullptr restores the system clock.
    static void OverrideUnixSeconds(std::function<std::int64_t()> source);
};

}  // namespace Engine
