#pragma once
// The device's vibration. A handheld build calls the native side; the desktop
// has no motor, so each call is recorded instead (tests read the record).
// Main thread only.

#include <cstdint>

namespace Engine {

class Vibration {
public:
    // What the calls so far asked for.
    struct Record {
        // Calls of Vibrate.
        int calls = 0;
        // The value of the last Vibrate (the length the native side uses).
        std::int64_t lastLength = 0;
        // Calls of VibrateDefault.
        int defaultCalls = 0;
    };

    // Vibrates for `length` (the native side's unit, milliseconds).
    static void Vibrate(std::int64_t length);
    // The platform's default short vibration.
    static void VibrateDefault();

    static Record Recorded();
    // Starts a fresh record (tests).
    static void ClearRecord();
};

}  // namespace Engine
