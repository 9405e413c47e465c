/*
 * Forwards each building call to one sequence made in the constructor and returns the builder
 * itself, so calls chain until Build hands the sequence out.
 */
#include "framework/clown/ClownSequenceBuilder.h"

namespace Vantor {

ClownSequenceBuilder::ClownSequenceBuilder() : sequence(SceneObject::New<ClownSequence>()) {}

IClownSequenceBuilder& ClownSequenceBuilder::Append(std::shared_ptr<IClown> clown) {
    sequence->Append(std::move(clown));
    return *this;
}

IClownSequenceBuilder& ClownSequenceBuilder::Insert(float time, std::shared_ptr<IClown> clown) {
    sequence->Insert(time, std::move(clown));
    return *this;
}

// Moves the timeline's end without placing a step: after a 2-second step appended at 0, an
// interval of 1 puts the next appended callback at 3.
IClownSequenceBuilder& ClownSequenceBuilder::AppendInterval(float interval) {
    sequence->AppendInterval(interval);
    return *this;
}

IClownSequenceBuilder& ClownSequenceBuilder::AppendCallback(std::function<void()> callback) {
    sequence->AppendCallback(std::move(callback));
    return *this;
}

IClownSequenceBuilder& ClownSequenceBuilder::InsertCallback(float time, std::function<void()> callback) {
    sequence->InsertCallback(time, std::move(callback));
    return *this;
}

IClownSequenceBuilder& ClownSequenceBuilder::OnComplete(std::function<void()> callback) {
    sequence->OnComplete(std::move(callback));
    return *this;
}

// The builder keeps its own reference, so later calls on it still change the sequence returned
// here.
std::shared_ptr<IClownSequence> ClownSequenceBuilder::Build() { return sequence; }

}  // namespace Vantor
