#pragma once

#include <functional>
#include <memory>

#include "framework/clown/IClownSequence.h"

namespace Vantor {

// Assembles a sequence fluently; every operation but Build returns the builder.
class IClownSequenceBuilder {
public:
    virtual ~IClownSequenceBuilder() = default;
    // The sequence's Append.
    virtual IClownSequenceBuilder& Append(std::shared_ptr<IClown> clown) = 0;
    // The sequence's Insert.
    virtual IClownSequenceBuilder& Insert(float time, std::shared_ptr<IClown> clown) = 0;
    // The sequence's AppendInterval.
    virtual IClownSequenceBuilder& AppendInterval(float interval) = 0;
    // The sequence's AppendCallback.
    virtual IClownSequenceBuilder& AppendCallback(std::function<void()> callback) = 0;
    // The sequence's InsertCallback.
    virtual IClownSequenceBuilder& InsertCallback(float time, std::function<void()> callback) = 0;
    // Sets the sequence's completion callback.
    virtual IClownSequenceBuilder& OnComplete(std::function<void()> callback) = 0;
    // The assembled sequence, not yet running.
    virtual std::shared_ptr<IClownSequence> Build() = 0;
};

}  // namespace Vantor
