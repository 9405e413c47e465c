#include "engine/core/Random.h"

namespace Engine {
namespace {

// Seeded from a fixed value until someone seeds it, so runs are repeatable.
Random::State g_state{0x2545F491u, 0x9E3779B9u, 0x85EBCA6Bu, 0xC2B2AE35u};

}  // namespace

void Random::Seed(int32_t seed) {
    // Spread the seed over the four words with a multiplicative (MT-style)
    // initialisation; xorshift needs a non-zero state.
    uint32_t x = static_cast<uint32_t>(seed);
    uint32_t w[4];
    w[0] = x;
    for (int i = 1; i < 4; ++i) w[i] = 1812433253u * (w[i - 1] ^ (w[i - 1] >> 30)) + static_cast<uint32_t>(i);
    g_state = {w[0], w[1], w[2], w[3]};
    if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s0 = 1;
}

uint32_t Random::Next() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 23 random mantissa bits over [0, 1], both ends reachable.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random::State Random::GetState() { return g_state; }

void Random::SetState(const State& state) {
    g_state = state;
    if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s0 = 1;
}

}  // namespace Engine
