#pragma once
// The platform's shared random generator (xorshift128), seedable so seeded
// runs and tests replay exactly. Main thread only.

#include <cstdint>

namespace Engine {

class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void Seed(int32_t seed);
    // An integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    static State GetState();
    static void SetState(const State& state);

private:
    static uint32_t Next();
};

}  // namespace Engine
