#pragma once

#include <functional>

namespace Vantor {

// A timed step: it starts, runs its action and completes after its block time.
// Steps are placed on a sequence's timeline by their start and end times.
class IClown {
public:
    virtual ~IClown() = default;
    // True once the step has been started.
    virtual bool IsRunning() const = 0;
    // True once the step has completed by time or was killed.
    virtual bool IsCompleted() const = 0;
    // Start time inside the owning sequence, in seconds.
    virtual float SequenceStartTime() const = 0;
    virtual void SequenceStartTime(float seconds) = 0;
    // End time inside the owning sequence, in seconds.
    virtual float SequenceEndTime() const = 0;
    virtual void SequenceEndTime(float seconds) = 0;
    // How long the step lasts; 0 for an instant step.
    virtual float BlockTime() const = 0;
    // Hands the step to the scene's clown controller, which starts it next tick.
    virtual void Run() = 0;
    // Sets the callback called when the step completes by time (empty: none).
    virtual void OnComplete(std::function<void()> callback) = 0;
    // Stops the step as completed, without completion callbacks.
    virtual void Kill() = 0;
};

}  // namespace Vantor
