#pragma once
// A timeline of steps. The sequence only starts its steps when its time
// reaches theirs; each started step then advances by its own tick. It
// completes on the first tick at which its time has passed the end of the
// timeline, so a sequence ending exactly at the frame boundary completes one
// tick after its last step starts.

#include <functional>
#include <memory>
#include <vector>

#include "framework/clown/IClownSequence.h"
#include "framework/clown/IInnerClown.h"
#include "framework/scene/IUpdate.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

class ClownSequence : public SceneObject, public IClownSequence, public IInnerClown, public IUpdate {
public:
    // An empty timeline; make it with SceneObject::New<ClownSequence>().
    ClownSequence() = default;

    // Throw NullReferenceError for an empty step and VantorFrameworkException
    // for a step that does not implement IInnerClown.
    IClownSequence& Append(std::shared_ptr<IClown> clown) override;
    IClownSequence& Insert(float time, std::shared_ptr<IClown> clown) override;
    IClownSequence& AppendInterval(float interval) override;
    IClownSequence& AppendCallback(std::function<void()> callback) override;
    IClownSequence& InsertCallback(float time, std::function<void()> callback) override;

    bool IsRunning() const override { return m_isRunning; }
    bool IsCompleted() const override { return m_isCompleted; }
    float SequenceStartTime() const override { return m_sequenceStartTime; }
    void SequenceStartTime(float seconds) override { m_sequenceStartTime = seconds; }
    float SequenceEndTime() const override { return m_sequenceEndTime; }
    void SequenceEndTime(float seconds) override { m_sequenceEndTime = seconds; }
    // The current end of the timeline.
    float BlockTime() const override { return latestInsertTime; }

    // Queues the sequence on the scene's controller; throws NullReferenceError
    // outside a scene that has one.
    void Run() override;
    void OnComplete(std::function<void()> callback) override;
    // Kills the steps that are playing and marks the sequence completed;
    // steps not yet started never start, and no completion callback runs.
    void Kill() override;

    // Marks the sequence running and starts the steps placed at time 0; a
    // sequence killed before it started stays as it is.
    void InnerRun() override;
    // Destroys every step, leaves the controller's list, then runs the scene
    // object's destruction sequence; steps and callback are released.
    void Destroy() override;
    using SceneObject::Destroy;

    // Adds the frame time while running and starts the steps now due.
    void Update() override;

    // The steps in the order they were placed.
    const std::vector<std::shared_ptr<IClown>>& SequencedClowns() const { return sequencedClowns; }

private:
    // Starts every due step in placement order, then completes the sequence
    // once its time has passed the end of the timeline.
    void StartDueClowns();

    std::vector<std::shared_ptr<IClown>> sequencedClowns;
    float latestInsertTime = 0.0f;
    float m_sequenceStartTime = 0.0f;
    float m_sequenceEndTime = 0.0f;
    bool m_isRunning = false;
    bool m_isCompleted = false;
    std::function<void()> onComplete;
    float m_time = 0.0f;
};

}  // namespace Vantor
