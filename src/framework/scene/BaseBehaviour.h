#pragma once
// Base of the game's engine components, with the conveniences of a scene
// object: events, timers, tweens and routines it records and releases when
// the engine removes it, and commands through a CmdAdaptor.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

class CmdAdaptor;

class IBaseBehaviour : public IEventOperation, public ITimerManager, public ICoroutineManager, public INotify {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    virtual Engine::Component* mono() = 0;
    virtual void SetTweenAutoDestory(const Engine::TweenHandle& tween) = 0;
    virtual void SetNotify() = 0;
    virtual void SetNotify(const std::string& chainPoint) = 0;
    virtual void ReleaseNotify() = 0;
};

class BaseBehaviour : public Engine::Component, public IBaseBehaviour {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    ~BaseBehaviour() override;

    Engine::Component* mono() override { return this; }
    void SetTweenAutoDestory(const Engine::TweenHandle& tween) override;
    // Throws VantorFrameworkException when notification is already on.
    void SetNotify() override;
    void SetNotify(const std::string& chainPoint) override;
    void ReleaseNotify() override;
    void OnNotify(ICommand&) override {}

    void AddEvent(std::type_index type, const EventHandler& handler) override;
    void RemoveEvent(std::type_index type, const EventHandler& handler) override;
    void SendEvent(const std::shared_ptr<BaseEvent>& ev) override;
    // Any thread, as SceneObject::PostEvent.
    void PostEvent(std::shared_ptr<BaseEvent> ev) override;

    std::shared_ptr<ITimer> CreateTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                           std::any custom = {}) override;

    // Routines run on the scene's routine host, not on this component.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Routine& routine) override;
    void StopCoroutine(Engine::RoutineHandle handle) override;
    void StopAllCoroutines() override;

protected:
    // Releases what the component recorded. An override that does not call
    // this releases nothing automatically.
    void OnDestroy() override;

private:
    std::unique_ptr<std::vector<Engine::Routine>> coroutines;
    std::unique_ptr<std::vector<SceneObject::EventNode>> eventNodes;
    std::unique_ptr<std::vector<std::shared_ptr<ITimer>>> timers;
    std::unique_ptr<std::vector<Engine::TweenHandle>> tweens;
    std::shared_ptr<SceneObject> cmdAdaptor;
};

// Forwards commands to the component it was made for.
class CmdAdaptor : public SceneObject, public INotify {
public:
    explicit CmdAdaptor(IBaseBehaviour* component) : mono(component) {}
    void OnNotify(ICommand& cmd) override {
        if (mono) mono->OnNotify(cmd);
    }

private:
    IBaseBehaviour* mono;
};

// Empty templates of a logic view and its data; nothing makes them.
class LogicViewData {};
class LogicViewTemplate : public BaseBehaviour {
public:
    const LogicViewData& data() const { return data_; }

private:
    LogicViewData data_;
};

}  // namespace Vantor
