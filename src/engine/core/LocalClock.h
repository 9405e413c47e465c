#pragma once
// The local wall clock as the platform's tick count (100 ns units since
// 0001-01-01, local time), which the game uses to reseed random draws.
// Tests and seeded runs replace it with a deterministic source.

#include <cstdint>
#include <functional>

namespace Engine {

class LocalClock {
public:
    static int64_t Ticks();
    // nullptr restores the real clock.
    static void Override(std::function<int64_t()> source);
};

}  // namespace Engine
