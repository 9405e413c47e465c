#pragma once

#include <functional>
#include <memory>

#include "framework/clown/ClownSequence.h"
#include "framework/clown/IClownSequenceBuilder.h"

namespace Vantor {

// Assembles one sequence, made with the builder in the current scene:
//   auto seq = ClownSequenceBuilder().AppendCallback(a).AppendInterval(1).Build();
class ClownSequenceBuilder : public IClownSequenceBuilder {
public:
    // Makes the (empty) sequence it fills.
    ClownSequenceBuilder();

    IClownSequenceBuilder& Append(std::shared_ptr<IClown> clown) override;
    IClownSequenceBuilder& Insert(float time, std::shared_ptr<IClown> clown) override;
    IClownSequenceBuilder& AppendInterval(float interval) override;
    IClownSequenceBuilder& AppendCallback(std::function<void()> callback) override;
    IClownSequenceBuilder& InsertCallback(float time, std::function<void()> callback) override;
    IClownSequenceBuilder& OnComplete(std::function<void()> callback) override;
    // The sequence, not started; every call returns the same one.
    std::shared_ptr<IClownSequence> Build() override;

private:
    std::shared_ptr<ClownSequence> sequence;
};

}  // namespace Vantor
