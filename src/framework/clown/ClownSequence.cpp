#include "framework/clown/ClownSequence.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"  // Application.h needs the complete Entity
#include "framework/clown/CallbackClown.h"
#include "framework/clown/ClownController.h"

namespace Vantor {

IClownSequence& ClownSequence::Append(std::shared_ptr<IClown> clown) { return Insert(latestInsertTime, std::move(clown)); }

IClownSequence& ClownSequence::Insert(float time, std::shared_ptr<IClown> clown) {
    if (!clown) throw NullReferenceError();
    InnerClownOf(*clown);  // refuse a step that could never be started
    clown->SequenceStartTime(time);
    clown->SequenceEndTime(time + clown->BlockTime());
    if (latestInsertTime < clown->SequenceEndTime()) latestInsertTime = clown->SequenceEndTime();
    sequencedClowns.push_back(std::move(clown));
    return *this;
}

IClownSequence& ClownSequence::AppendInterval(float interval) {
    latestInsertTime += interval;
    return *this;
}

IClownSequence& ClownSequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(latestInsertTime, std::move(callback));
}

IClownSequence& ClownSequence::InsertCallback(float time, std::function<void()> callback) {
    auto step = SceneObject::New<CallbackClown>(std::move(callback));
    step->SequenceStartTime(time);
    step->SequenceEndTime(time);
    sequencedClowns.push_back(std::move(step));
    return *this;
}

void ClownSequence::Run() {
    auto controller = ClownController::Instance();
    if (!controller) throw NullReferenceError();
    controller->Run(std::shared_ptr<IClown>(shared_from_this(), static_cast<IClown*>(this)));
}

void ClownSequence::OnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

void ClownSequence::Kill() {
    // By index: a step's OnKill may place further steps.
    for (size_t i = 0; i < sequencedClowns.size(); ++i) {
        std::shared_ptr<IClown> clown = sequencedClowns[i];
        if (clown->IsRunning() && !clown->IsCompleted()) clown->Kill();
    }
    m_isCompleted = true;
}

void ClownSequence::InnerRun() {
    if (m_isCompleted) return;  // killed before it started: none of its steps start
    m_isRunning = true;
    StartDueClowns();
}

void ClownSequence::Destroy() {
    // Taken out first, so a step destroyed here that reaches back into this
    // sequence finds it empty, and captured cycles break.
    std::vector<std::shared_ptr<IClown>> clowns = std::move(sequencedClowns);
    sequencedClowns.clear();
    for (const auto& clown : clowns) {
        if (clown) InnerClownOf(*clown).Destroy();
    }
    if (auto controller = ClownController::Instance()) controller->Remove(*this);
    SceneObject::Destroy();
    onComplete = nullptr;
}

void ClownSequence::Update() {
    if (!m_isRunning || m_isCompleted) return;
    m_time += static_cast<float>(Engine::Application::Current().GetTime().Delta());
    StartDueClowns();
}

void ClownSequence::StartDueClowns() {
    // By index and through a held reference: a started step's action may
    // place more steps (they start in this walk when due), or kill or destroy
    // this sequence (then nothing more starts).
    for (size_t i = 0; i < sequencedClowns.size() && !m_isCompleted; ++i) {
        std::shared_ptr<IClown> clown = sequencedClowns[i];
        if (!clown->IsCompleted() && !clown->IsRunning() && m_time >= clown->SequenceStartTime()) {
            InnerClownOf(*clown).InnerRun();
        }
    }
    if (!m_isCompleted && m_time > latestInsertTime) {
        m_isCompleted = true;
        if (auto callback = onComplete) callback();
    }
}

}  // namespace Vantor
