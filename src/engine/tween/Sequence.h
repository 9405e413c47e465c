#pragma once
// The handle of a sequence: a timeline of tweens, intervals and callbacks
// played as one tween. Steps are placed when added; once the sequence has
// started playing (its first Update), it is locked and additions are ignored.
//
//   Sequence swing = tweens.CreateSequence(lineRoot);
//   swing.Append(Tweens::LocalRotateTo(t, -60, 0.9f).SetEase(Ease::Linear))
//        .Append(Tweens::LocalRotateTo(t, 0, 0.9f).SetEase(Ease::Linear))
//        .SetLoops(-1);
//
// A step starts when the sequence's clock reaches its place and reads its
// start value then, so each step continues from where the previous one left.
// Steps at the same time run in the order they were added. Loops restart
// from the beginning; the steps keep the start values read in the first loop.

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public TweenHandle {
public:
    // An empty handle: inactive, every call does nothing.
    Sequence() = default;

    // Places a tween (or a filled sequence) after everything added so far.
    Sequence& Append(const TweenHandle& step);
    // Places a step at the start time of the step added last (parallel to it).
    Sequence& Join(const TweenHandle& step);
    // Places a step at a time from the sequence's start.
    Sequence& Insert(float time, const TweenHandle& step);
    // Extends the sequence by a pause.
    Sequence& AppendInterval(float seconds);
    // Runs a callback at the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);
    // Runs a callback at a time from the sequence's start.
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Plays the whole timeline `loops` times (-1: forever; 0 counts as 1).
    Sequence& SetLoops(int loops);
    // Waits this long before the first step.
    Sequence& SetDelay(float seconds);
    // Runs once after the last loop (not when killed without completing).
    Sequence& OnComplete(std::function<void()> callback);
    // Runs at the end of every loop, the last included, before OnComplete.
    Sequence& OnStepComplete(std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
};

}  // namespace Engine
