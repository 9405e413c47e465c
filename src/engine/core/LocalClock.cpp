/*
 * Builds local time as a sum of ticks: the days before 1970, the system clock's time since then
 * and the zone offset. An installed source replaces the whole sum.
 */
#include "engine/core/LocalClock.h"

#include <chrono>
#include <ctime>

namespace Engine {
namespace {

std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kUnixEpochTicks = 719162LL * 24 * 3600 * 10'000'000LL;

}  // namespace

int64_t LocalClock::Ticks() {
    if (auto& s = Source()) return s();
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t unix100ns = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so UTC+1 adds 3600 * 10,000,000 ticks.
    return kUnixEpochTicks + unix100ns + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

void LocalClock::Override(std::function<int64_t()> source) { Source() = std::move(source); }

}  // namespace Engine
