#pragma once

#include <functional>
#include <memory>

#include "framework/clown/IClown.h"

namespace Vantor {

// A step that starts other steps at their times on its own timeline. Every
// operation returns the sequence itself, so calls chain.
class IClownSequence : public IClown {
public:
    // Places `clown` at the current end of the timeline.
    virtual IClownSequence& Append(std::shared_ptr<IClown> clown) = 0;
    // Places `clown` at `time`; the end moves out when the step ends later.
    virtual IClownSequence& Insert(float time, std::shared_ptr<IClown> clown) = 0;
    // Moves the end of the timeline out by `interval` seconds (a gap).
    virtual IClownSequence& AppendInterval(float interval) = 0;
    // Places an instant step calling `callback` at the current end.
    virtual IClownSequence& AppendCallback(std::function<void()> callback) = 0;
    // Places an instant step calling `callback` at `time`; the end stays put,
    // so a callback placed beyond the end never runs.
    virtual IClownSequence& InsertCallback(float time, std::function<void()> callback) = 0;
};

}  // namespace Vantor
