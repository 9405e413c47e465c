#pragma once
// The handle of one value tween (or path move) started on a TweenManager.
// Setters return the handle so a start reads as one statement:
//
//   Tweens::LocalRotateTo(light, 360, 8, RotateMode::Full).SetEase(Ease::Linear).SetLoops(-1);
//
// Set loops and delay before placing the tween in a sequence: the sequence
// reserves the tween's span when it is added.

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

class Tween : public TweenHandle {
public:
    // An empty handle: inactive, every call does nothing.
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Plays `loops` times (-1: forever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Waits this long before starting; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    // Runs once after the last loop (not when killed without completing).
    // Callbacks with small captures (a pointer or two) do not allocate.
    Tween& OnComplete(std::function<void()> callback);
    // Runs at the end of every loop, the last included, before OnComplete.
    Tween& OnStepComplete(std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace Engine
