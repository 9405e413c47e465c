// The device clock: ISO 8601 start times, a driven clock that moves with the
// fixed frame clock and by skips, and reads from other threads.

#include "engine/core/DeviceClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Engine::DeviceClock;

namespace {

class DeviceClockTest : public ::testing::Test {
protected:
    ~DeviceClockTest() override { DeviceClock::UseRealTime(); }
};

TEST_F(DeviceClockTest, ParsesIso8601InUtcOrWithAnOffset) {
    struct Case {
        const char* text;
        std::optional<int64_t> micros;
    };
    const int64_t may1 = 1'714'521'600LL * 1'000'000;  // 2024-05-01T00:00:00Z
    const std::vector<Case> cases = {
        {"2024-05-01", may1},
        {"2024-05-01T08:30", may1 + 30'600'000'000LL},
        {"2024-05-01T08:30:15Z", may1 + 30'615'000'000LL},
        {"2024-05-01 08:30:15.25", may1 + 30'615'250'000LL},
        {"2024-05-01T10:30:15+02:00", may1 + 30'615'000'000LL},
        {"2024-04-30T23:00:00-0100", may1},
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-29", 1'709'164'800LL * 1'000'000},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-05-01T24:00", std::nullopt},
        {"2024-05-01T08:30:15Q", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceClock::ParseIso8601(c.text), c.micros) << c.text;
    EXPECT_EQ(DeviceClock::FormatIso8601(1'714'552'215), "2024-05-01T08:30:15Z");
}

TEST_F(DeviceClockTest, ADrivenClockMovesWithGameTimeAndSkips) {
    DeviceClock::StartAt(1'714'521'600'000'000);
    EXPECT_TRUE(DeviceClock::IsDriven());
    Engine::DeviceClockFollower frames;
    EXPECT_EQ(frames.Sample(216), 3.6);  // the fixed clock's time, unchanged
    EXPECT_EQ(DeviceClock::NowMillis(), 1'714'521'603'600);
    DeviceClock::Skip(8 * 3600);  // overnight, no frames
    EXPECT_EQ(DeviceClock::NowSeconds(), 1'714'521'603 + 8 * 3600);
    frames.Sample(217);
    EXPECT_EQ(DeviceClock::NowMicros(), 1'714'521'600'000'000 + 8 * 3600'000'000LL + 3'616'667);
    // The program has run its game time plus the night it was left alone.
    EXPECT_DOUBLE_EQ(DeviceClock::SinceStart(), 8 * 3600 + 3.616667);
    DeviceClock::UseRealTime();
    EXPECT_NEAR(static_cast<double>(DeviceClock::NowMicros()), static_cast<double>(DeviceClock::RealMicros()), 5e6);
    // On the real time: since the process started, a moment ago.
    EXPECT_GE(DeviceClock::SinceStart(), 0);
    EXPECT_LT(DeviceClock::SinceStart(), 3600);
}

TEST(DeviceClockThreads, OtherThreadsReadWhileTheMainThreadMovesIt) {
    DeviceClock::StartAt(0);
    std::atomic<bool> stop{false};
    std::atomic<bool> backwards{false};
    std::thread reader([&] {
        int64_t last = 0;
        while (!stop.load()) {
            const int64_t now = DeviceClock::NowMicros();
            if (now < last) backwards = true;
            last = now;
        }
    });
    Engine::DeviceClockFollower frames;
    for (int64_t f = 1; f <= 2000; ++f) frames.Sample(f);
    stop = true;
    reader.join();
    EXPECT_FALSE(backwards.load());
    EXPECT_EQ(DeviceClock::NowMillis(), 33'333);
    DeviceClock::UseRealTime();
}

}  // namespace
