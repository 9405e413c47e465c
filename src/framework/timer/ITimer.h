/*
 * Declares the handle through which a caller controls a timer, and the factory interface that
 * SceneObject and TimerManager both implement.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>

namespace Vantor {

// A repeating or one-shot timer ticked by its scene's frame step.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start() = 0;
    // With destroySelf the timer destroys itself after its single trigger; otherwise it just stops
    // and can be run again.
    virtual void StartOnce(bool destroySelf) = 0;
    virtual void Pause() = 0;
    virtual void Continue() = 0;
    virtual void Restart() = 0;
    virtual void Kill() = 0;
    virtual bool IsRunning() const = 0;
    virtual float DurationTime() const = 0;
    // Time since the last trigger, including carried excess, whereas AllTime keeps growing across
    // triggers until Restart.
    virtual float CurTime() const = 0;
    virtual float AllTime() const = 0;
    virtual int TriggerCount() const = 0;
    virtual const std::any& custom() const = 0;
};

using TimerCallback = std::function<void(ITimer&)>;

class ITimerManager {
public:
    virtual ~ITimerManager() = default;
    virtual std::shared_ptr<ITimer> CreateTimer(TimerCallback callback, float duration, std::any custom = {}) = 0;
    virtual std::shared_ptr<ITimer> StartTimer(TimerCallback callback, float duration, std::any custom = {}) = 0;
    virtual std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, float duration, std::any custom = {}) = 0;
    // callbackFrame is called on each tick while the timer runs, before that tick's time is added.
    virtual std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                                   std::any custom = {}) = 0;
};

}  // namespace Vantor
