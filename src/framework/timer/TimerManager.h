/*
 * Declares the shared factory behind SceneObject's timer methods. It keeps no list of what it
 * makes, so a repeating timer taken directly from it runs until its holder kills it.
 */
#pragma once

#include "framework/timer/ITimer.h"

namespace Vantor {

// Creates timers in the current scene.
class TimerManager : public ITimerManager {
public:
    static TimerManager& Instance();

    std::shared_ptr<ITimer> CreateTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                           std::any custom = {}) override;
};

}  // namespace Vantor
