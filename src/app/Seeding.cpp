/*
 * Fixes the run's sources of randomness: two generators are seeded directly, and the local clock
 * is replaced by a counter that advances on each read.
 */
#include "app/Seeding.h"

#include <cstdint>

#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "framework/utility/Random.h"

namespace App {

void SeedEverything(long long seed) {
    Engine::Random::Seed(static_cast<int32_t>(seed));
    Vantor::Utility::Random::SetSeed(static_cast<int>(seed));
    constexpr int64_t kBase = 638000000000000000LL;  // a fixed day in 2022, in 100 ns ticks
    Engine::LocalClock::Override([seed, reads = int64_t{0}]() mutable {
        ++reads;
        // With seed 3 the first read gives kBase + 30,000,000 + 79,190,000, and each later read
        // adds another 7.919 s.
        return kBase + seed * 10'000'000LL + reads * 7'919LL * 10'000LL;
    });
}

}  // namespace App
