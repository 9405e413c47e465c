/*
 * Turns clock readings into the scaled and unscaled time of each frame. Advance reads a total from
 * the clock and derives the delta, while AdvanceBy is given the delta and sums it.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : start_(SteadySeconds()) {}

double RealClock::Sample(int64_t) {
    double t = SteadySeconds() - start_;
    // A 2 s stall counts as 0.25 s; last_ still moves to t, so the other 1.75 s are not made up
    // later.
    double dt = std::clamp(t - last_, 0.0, 0.25);
    last_ = t;
    elapsed_ += dt;
    return elapsed_;
}

void Time::Advance(Clock& clock) {
    ++frame_;
    double t = clock.Sample(frame_);
    unscaledDelta_ = t - unscaledNow_;
    unscaledNow_ = t;
    if (timeScale_ == 1.0f) {
        // Keep scaled time exact (a product of frame count), not a running sum.
        delta_ = unscaledDelta_;
        now_ = unscaledNow_;
    } else {
        delta_ = unscaledDelta_ * timeScale_;
        now_ += delta_;
    }
}

void Time::AdvanceBy(double dt) {
    ++frame_;
    unscaledDelta_ = dt;
    unscaledNow_ += dt;
    delta_ = dt * timeScale_;
    now_ += delta_;
}

}  // namespace Engine
