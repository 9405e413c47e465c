#include "framework/clown/Clown.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"  // Application.h needs the complete Entity
#include "framework/clown/ClownController.h"

namespace Vantor {

Clown::Clown(float blockTime) : m_blockTime(blockTime) {}

void Clown::Run() {
    auto controller = ClownController::Instance();
    if (!controller) throw NullReferenceError();
    controller->Run(std::shared_ptr<IClown>(shared_from_this(), static_cast<IClown*>(this)));
}

void Clown::OnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

void Clown::Kill() {
    OnKill();
    m_isCompleted = true;
}

void Clown::InnerRun() {
    if (m_isCompleted) return;  // killed before it started: its action never runs
    m_isRunning = true;
    Excute();
    if (m_blockTime == 0.0f) {
        m_isCompleted = true;
        OnCompleted();
    }
}

void Clown::Destroy() {
    if (auto controller = ClownController::Instance()) controller->Remove(*this);
    SceneObject::Destroy();
    // The callback often captures the step or its owner; dropping it breaks
    // that cycle.
    onComplete = nullptr;
}

void Clown::Update() {
    if (!m_isRunning || m_isCompleted) return;
    m_time += static_cast<float>(Engine::Application::Current().GetTime().Delta());
    if (m_time >= m_blockTime) {
        m_isCompleted = true;
        OnCompleted();
        // Called through a copy: the callback may destroy this step, which
        // releases the stored one.
        if (auto callback = onComplete) callback();
    }
}

}  // namespace Vantor
