#pragma once
// Frame time. With the fixed clock (tests, headless runs) every frame is
// exactly 1/60 s and time is derived from the frame count, never summed, so
// after k frames the time is exactly k/60 s: 3.6 s is frame 216.

#include <cstdint>
#include <memory>

namespace Engine {

// Where frame durations come from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock began, sampled once per frame.
    virtual double Sample(int64_t frameIndex) = 0;
};

// Exactly 1/fps per frame: time = frameIndex / fps.
class FixedClock : public Clock {
public:
    explicit FixedClock(int fps = 60) : fps_(fps) {}
    double Sample(int64_t frameIndex) override { return static_cast<double>(frameIndex) / fps_; }
    int Fps() const { return fps_; }

private:
    int fps_;
};

// Wall-clock time (the desktop window). Long stalls are clamped so a paused
// debugger does not make the game jump.
class RealClock : public Clock {
public:
    RealClock();
    double Sample(int64_t frameIndex) override;

private:
    double start_;
    double last_ = 0;
    double elapsed_ = 0;
};

class Time {
public:
    // Completed frames (0 before the first step; k during and after the k-th).
    int64_t Frame() const { return frame_; }
    // Scaled time at the current frame, in seconds.
    double Now() const { return now_; }
    // Scaled duration of the current frame.
    double Delta() const { return delta_; }
    double UnscaledNow() const { return unscaledNow_; }
    double UnscaledDelta() const { return unscaledDelta_; }
    // Fixed at 1 in this game; kept so code that scales time has one place to read.
    float TimeScale() const { return timeScale_; }
    void TimeScale(float scale) { timeScale_ = scale; }

    // Advance to the next frame using the clock (called by Application::Step).
    void Advance(Clock& clock);
    // Advance by an explicit duration (variable-step front ends).
    void AdvanceBy(double dt);

private:
    int64_t frame_ = 0;
    double now_ = 0, delta_ = 0, unscaledNow_ = 0, unscaledDelta_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace Engine
