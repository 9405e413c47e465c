#include "framework/timer/Timer.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace Vantor {

Timer::Timer(TimerCallback cb, TimerCallback cbFrame, float d, std::any c)
    : duration(d), callback(std::move(cb)), callbackFrame(std::move(cbFrame)), custom_(std::move(c)) {}

void Timer::Start() {
    once = false;
    running = true;
}

void Timer::StartOnce(bool destroy) {
    once = true;
    destroySelf = destroy;
    running = true;
}

void Timer::Restart() {
    curTime = 0;
    allTime = 0;
    triggerCount = 0;
    running = true;
}

void Timer::Update() {
    if (!running) return;
    if (callbackFrame) callbackFrame(*this);
    const double dt = Engine::Application::Current().GetTime().Delta();
    curTime += dt;
    allTime += dt;
    if (Reached(curTime, duration)) {
        // Reached within the tolerance is reached: no negative excess.
        curTime = std::max(0.0, curTime - duration);
        ++triggerCount;
        if (callback) callback(*this);
        // After the callback, so a callback that restarts a once-timer does
        // not leave it running.
        if (once) {
            running = false;
            if (destroySelf) SceneObject::Destroy();
        }
    }
}

}  // namespace Vantor
