#pragma once
// The part of a tween or sequence handle that controls playback. A handle is
// a weak reference to a slot of its TweenManager plus the slot's generation:
// once the tween has completed or been killed the generation moves on, so the
// handle reads inactive and every call on it does nothing, even after the
// manager reused the slot for another tween (and even after the manager
// itself is gone).
//
// A tween placed in a sequence is played by the sequence: it reads active and
// playing while its sequence does, and Pause, Play and Kill on it do nothing.

#include <cstdint>

namespace Engine {

class TweenManager;

class TweenHandle {
public:
    // True until the tween completes, is killed or loses its target.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Stops the clock of the tween; it keeps its current value.
    void Pause();
    // Restarts the clock of a paused tween from where it stopped.
    void Play();
    // The same as Play: tweens here only run forward (a yoyo loop plays
    // backwards as part of its own schedule).
    void PlayForward();
    // Ends the tween at once. With complete it first jumps to its end value
    // (the end of the current loop when it loops forever) and runs OnComplete;
    // without, it stops where it is and no callback runs. Killing an ended
    // tween does nothing.
    void Kill(bool complete = false);
    // Length of one loop in seconds (for a sequence, of all its steps); 0
    // when inactive.
    float Duration() const;
    // Loops finished so far.
    int CompletedLoops() const;

    // Handles are equal when they name the same tween.
    bool operator==(const TweenHandle&) const = default;

protected:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, uint32_t serial, uint32_t index, uint32_t generation)
        : manager_(manager), serial_(serial), index_(index), generation_(generation) {}

    // The manager, when it still exists.
    TweenManager* Manager() const;

private:
    friend class TweenManager;
    friend class Tween;
    friend class Sequence;

    TweenManager* manager_ = nullptr;
    uint32_t serial_ = 0;  // tells a live manager from a later one at the same address
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
