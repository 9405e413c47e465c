// Frame time from the fixed clock, and the seeded shared generator.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

TEST(FrameClock, TimeIsDerivedFromTheFrameCount) {
    FixedClock clock(60);
    Time time;
    for (int i = 0; i < 216; ++i) time.Advance(clock);
    EXPECT_EQ(time.Frame(), 216);
    EXPECT_EQ(time.Now(), 3.6);  // exactly, not a float sum
    // Delta is the difference between two derived times, 216/60 and 215/60, and so may differ from
    // 1.0 / 60 in its last bits.
    EXPECT_EQ(time.Delta(), time.Now() - 215.0 / 60.0);
    // Runs the remaining 10800 - 216 = 10584 frames, landing on 10800 / 60 = 180 seconds.
    for (int i = 0; i < 60 * 180 - 216; ++i) time.Advance(clock);
    EXPECT_EQ(time.Now(), 180.0);
}

TEST(SharedRandom, SeedReplaysTheSameSequenceAndRangesHoldTheirBounds) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 360));
    // Seeding again rewinds the shared generator, so the next 50 draws must match the first 50.
    Random::Seed(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 360), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 4);  // exclusive top
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
        seen.insert(v);
        float f = Random::Range(-2.5f, 2.5f);
        EXPECT_GE(f, -2.5f);
        EXPECT_LE(f, 2.5f);
    }
    // Range(1, 4) can give 1, 2 or 3; 2000 draws are plenty for all three to turn up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range

    // A saved state resumes in the middle of a sequence, where a seed restarts it.
    Random::State saved = Random::GetState();
    int next = Random::Range(0, 1000000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000000), next);
}

TEST(LocalClockTicks, CanBeReplacedForDeterministicRuns) {
    int64_t real = LocalClock::Ticks();
    EXPECT_GT(real, 630'000'000'000'000'000LL);  // after the year 2000 in 100 ns ticks
    LocalClock::Override([] { return int64_t{42}; });
    EXPECT_EQ(LocalClock::Ticks(), 42);
    // The override is process-wide, and a null function brings the real clock back.
    LocalClock::Override(nullptr);
    // The real clock again: UTC now, shifted by the local offset (at most 14 hours either way).
    auto utcTicks = [] {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
        return 719162LL * 24 * 3600 * 10'000'000LL +  // 0001-01-01 to 1970-01-01
               std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const int64_t fourteenHours = 14LL * 3600 * 10'000'000LL;
    // Reading UTC before and after brackets the local reading, so time passing between the calls
    // cannot fail the check.
    const int64_t before = utcTicks();
    const int64_t again = LocalClock::Ticks();
    const int64_t after = utcTicks();
    EXPECT_GE(again, real);
    EXPECT_GE(again, before - fourteenHours);
    EXPECT_LE(again, after + fourteenHours);
}

}  // namespace
