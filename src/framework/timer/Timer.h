#pragma once
// A timer counts its scene's scaled frame time and calls back each time its
// duration has passed, repeatedly or once. At most one trigger per tick: the
// excess carries over, so a repeating timer keeps its phase and a long frame
// is caught up on the following ticks.
//
// Time is summed in double and the duration counts as reached within a
// millionth of it: frame deltas of 1/60 s summed in float fall short of
// whole durations (1 s came on frame 61, 3.6 s on 217), and even a double
// sum can end a hair below a float duration. A duration of k frames thus
// fires on frame k.

#include "framework/scene/SceneObject.h"
#include "framework/timer/ITimer.h"

namespace Vantor {

class Timer : public SceneObject, public ITimer, public IUpdate {
public:
    Timer(TimerCallback callback, TimerCallback callbackFrame, float duration, std::any custom);

    void Start() override;
    void StartOnce(bool destroySelf) override;
    void Pause() override { running = false; }
    void Continue() override { running = true; }
    void Restart() override;
    void Kill() override { SceneObject::Destroy(); }
    bool IsRunning() const override { return running; }
    float DurationTime() const override { return duration; }
    float CurTime() const override { return static_cast<float>(curTime); }
    float AllTime() const override { return static_cast<float>(allTime); }
    int TriggerCount() const override { return triggerCount; }
    const std::any& custom() const override { return custom_; }

    void Update() override;

    // Whether `elapsed` seconds, summed frame by frame, reach `duration`
    // (within the tolerance described above).
    static bool Reached(double elapsed, double duration) {
        return elapsed >= duration - 1e-6 * (duration > 1.0 ? duration : 1.0);
    }

private:
    bool running = false;
    double curTime = 0;
    double allTime = 0;
    int triggerCount = 0;
    float duration;
    bool once = false;
    bool destroySelf = false;
    TimerCallback callback;
    TimerCallback callbackFrame;
    std::any custom_;
};

}  // namespace Vantor
