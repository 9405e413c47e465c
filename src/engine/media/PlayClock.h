#pragma once
// Where one playing sound is, worked out from the frame time rather than
// from the sound device, so headless runs are deterministic and every backend
// answers "playing / finished / where" alike. A one-shot of length L started
// at time t is finished from t + L on; a looping one never finishes.

namespace Engine {

class PlayClock {
public:
    // Starts at `offset` seconds into a sound of `length` seconds at time `now`.
    PlayClock(double length, bool loop, double now, double offset);

    // Seconds into the sound (within the current loop when looping).
    double Position(double now) const;
    // True once a one-shot has reached its end (and for an empty sound).
    bool Finished(double now) const;
    bool Paused() const { return paused_; }
    bool Loop() const { return loop_; }
    double Length() const { return length_; }

    // Freezes the position until Resume.
    void Pause(double now);
    void Resume(double now);
    // Jumps to `seconds` (wrapped into the sound when looping, else clamped to its end).
    void Seek(double now, double seconds);
    // Looping off lets the current pass run to its end; a finished sound
    // stays finished when looping is switched on.
    void SetLoop(double now, bool loop);

private:
    double Elapsed(double now) const { return paused_ ? pausedElapsed_ : now - origin_; }

    double length_;
    bool loop_;
    bool paused_ = false;
    double origin_;             // the time at which the sound was (or would have been) at 0
    double pausedElapsed_ = 0;  // the elapsed time frozen by Pause
};

}  // namespace Engine
