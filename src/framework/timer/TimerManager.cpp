/*
 * Builds Timer objects through SceneObject::New, which registers them with the current scene so
 * that its frame step ticks them. The methods differ only in the frame callback and in how the
 * timer is started.
 */
#include "framework/timer/TimerManager.h"

#include "framework/timer/Timer.h"

namespace Vantor {

TimerManager& TimerManager::Instance() {
    static TimerManager instance;
    return instance;
}

// The timer is registered but not running: its Update returns at once until Start or StartOnce is
// called.
std::shared_ptr<ITimer> TimerManager::CreateTimer(TimerCallback callback, float duration, std::any custom) {
    return SceneObject::New<Timer>(std::move(callback), TimerCallback{}, duration, std::move(custom));
}

std::shared_ptr<ITimer> TimerManager::StartTimer(TimerCallback callback, float duration, std::any custom) {
    auto t = SceneObject::New<Timer>(std::move(callback), TimerCallback{}, duration, std::move(custom));
    t->Start();
    return t;
}

std::shared_ptr<ITimer> TimerManager::StartOnceTimer(TimerCallback callback, float duration, std::any custom) {
    auto t = SceneObject::New<Timer>(std::move(callback), TimerCallback{}, duration, std::move(custom));
    // True makes the timer destroy itself after its trigger, so the caller need not kill it.
    t->StartOnce(true);
    return t;
}

std::shared_ptr<ITimer> TimerManager::StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                                     std::any custom) {
    auto t = SceneObject::New<Timer>(std::move(callback), std::move(callbackFrame), duration, std::move(custom));
    t->StartOnce(true);
    return t;
}

}  // namespace Vantor
