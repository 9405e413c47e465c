#include "engine/media/PlayClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Frame times are exact fractions of a second; this only absorbs the last
// bit of rounding when a length is written as a decimal.
constexpr double kTolerance = 1e-9;
}  // namespace

PlayClock::PlayClock(double length, bool loop, double now, double offset)
    : length_(std::max(0.0, length)), loop_(loop), origin_(now) {
    Seek(now, offset);
}

double PlayClock::Position(double now) const {
    if (length_ <= 0) return 0;
    const double elapsed = std::max(0.0, Elapsed(now));
    if (loop_) {
        const double wrapped = std::fmod(elapsed, length_);
        return length_ - wrapped <= kTolerance ? 0 : wrapped;
    }
    return std::min(elapsed, length_);
}

bool PlayClock::Finished(double now) const {
    if (length_ <= 0) return true;
    return !loop_ && Elapsed(now) >= length_ - kTolerance;
}

void PlayClock::Pause(double now) {
    if (paused_) return;
    pausedElapsed_ = Elapsed(now);
    paused_ = true;
}

void PlayClock::Resume(double now) {
    if (!paused_) return;
    origin_ = now - pausedElapsed_;
    paused_ = false;
}

void PlayClock::Seek(double now, double seconds) {
    double target = std::max(0.0, seconds);
    if (length_ > 0) target = loop_ ? std::fmod(target, length_) : std::min(target, length_);
    if (paused_) {
        pausedElapsed_ = target;
    } else {
        origin_ = now - target;
    }
}

void PlayClock::SetLoop(double now, bool loop) {
    if (loop == loop_ || Finished(now)) return;
    // Keep the position of the current pass: a looping clock's elapsed time
    // counts every pass so far.
    const double position = Position(now);
    loop_ = loop;
    Seek(now, position);
}

}  // namespace Engine
