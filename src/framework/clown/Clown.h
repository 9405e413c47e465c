#pragma once
// A step of block time seconds, measured in scene frame time by its own tick.
// Subclasses give it an action (Excute) and hooks for completion and kill.

#include <functional>

#include "framework/clown/IClown.h"
#include "framework/clown/IInnerClown.h"
#include "framework/scene/IUpdate.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

class Clown : public SceneObject, public IClown, public IInnerClown, public IUpdate {
public:
    // A step lasting `blockTime` seconds; 0 completes it the moment it starts.
    // Make it with SceneObject::New<Clown>(...).
    explicit Clown(float blockTime = 0.0f);

    bool IsRunning() const override { return m_isRunning; }
    bool IsCompleted() const override { return m_isCompleted; }
    float SequenceStartTime() const override { return m_sequenceStartTime; }
    void SequenceStartTime(float seconds) override { m_sequenceStartTime = seconds; }
    float SequenceEndTime() const override { return m_sequenceEndTime; }
    void SequenceEndTime(float seconds) override { m_sequenceEndTime = seconds; }
    float BlockTime() const override { return m_blockTime; }

    // Queues the step on the scene's controller; throws NullReferenceError
    // outside a scene that has one.
    void Run() override;
    void OnComplete(std::function<void()> callback) override;
    // Runs OnKill and marks the step completed; no completion callback runs.
    void Kill() override;

    // Marks the step running and calls Excute; an instant step completes here
    // and runs OnCompleted, but not the OnComplete callback. A step killed
    // before it started stays as it is.
    void InnerRun() override;
    // Leaves the controller's list, then the scene object's destruction
    // sequence; the completion callback is released with it.
    void Destroy() override;
    using SceneObject::Destroy;

    // Adds the frame time while running; completes once the block time is
    // reached, running OnCompleted and then the OnComplete callback.
    void Update() override;

protected:
    // The step's action, run when it starts.
    virtual void Excute() {}
    // Runs when the step completes (by time or instantly), before the callback.
    virtual void OnCompleted() {}
    // Runs when the step is killed.
    virtual void OnKill() {}
    // For steps whose length is known only after construction.
    void BlockTime(float seconds) { m_blockTime = seconds; }

private:
    bool m_isRunning = false;
    float m_time = 0.0f;
    bool m_isCompleted = false;
    float m_sequenceStartTime = 0.0f;
    float m_sequenceEndTime = 0.0f;
    float m_blockTime;
    std::function<void()> onComplete;
};

}  // namespace Vantor
