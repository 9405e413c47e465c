#pragma once
// The scene logic object: one per engine scene. It owns the scene's frame
// loop (pre-container flush, ticks in slot order, delivery of posted events),
// its event loop, its command channel and its routine host.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineObject.h"
#include "framework/events/EventLoop.h"
#include "framework/events/NotifyController.h"
#include "framework/scene/ICoroutineManager.h"
#include "framework/scene/SceneCoroutineMono.h"
#include "framework/scene/UpdateContainer.h"

namespace Vantor {

class IMemoryDetector {
public:
    virtual ~IMemoryDetector() = default;
    // Writes the diagnostic report; false (logged) when the file cannot be written.
    virtual bool MemoryReport(const std::string& filePath) = 0;
};

class IBaseScene : public IEventLoop, public ICommandOperation, public IChainOperation, public ICoroutineManager,
                   public IMemoryDetector {
public:
    virtual const std::string& SceneName() const = 0;
    virtual void SceneCoroutine(SceneCoroutineMono* host) = 0;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
    virtual void Update() = 0;
    virtual void AddToUpdateController(const std::shared_ptr<SceneObject>& obj) = 0;
    virtual void RemoveFromUpdateController(SceneObject& obj) = 0;
    virtual void AddToNotifyController(const std::shared_ptr<SceneObject>& obj) = 0;
    virtual void RemoveFromNotifyController(SceneObject& obj) = 0;
};

class BaseScene : public IBaseScene {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    // `sceneName` is the class name of the logic object ("GameScene").
    explicit BaseScene(std::string sceneName);
    ~BaseScene() override;

    const std::string& SceneName() const override { return sceneName_; }
    void SceneCoroutine(SceneCoroutineMono* host) override { sceneCoroutine_ = host; }
    SceneCoroutineMono* SceneCoroutineHost() const { return sceneCoroutine_.Get(); }

    void Init() override {}
    // Stops every routine on the host, then OnDestroy.
    void Destroy() override;
    // The frame step.
    void Update() override;

    void AddToUpdateController(const std::shared_ptr<SceneObject>& obj) override;
    void RemoveFromUpdateController(SceneObject& obj) override;
    void AddToNotifyController(const std::shared_ptr<SceneObject>& obj) override;
    void RemoveFromNotifyController(SceneObject& obj) override;

    void AddEvent(std::type_index type, const EventHandler& handler) override { loop.AddEvent(type, handler); }
    void RemoveEvent(std::type_index type, const EventHandler& handler) override { loop.RemoveEvent(type, handler); }
    void SendEvent(const std::shared_ptr<BaseEvent>& ev) final { loop.SendEvent(ev); }
    void PostEvent(std::shared_ptr<BaseEvent> ev) override { loop.PostEvent(std::move(ev)); }
    std::shared_ptr<BaseEvent> GetEvent() override { return loop.GetEvent(); }

    void InitChainPoints(const std::vector<std::string>* names) override { notifyController.InitChainPoints(names); }
    void SendCmd(std::shared_ptr<ICommand> cmd) override { notifyController.SendCmd(std::move(cmd)); }
    void PostCmd(std::shared_ptr<ICommand> cmd) override { notifyController.PostCmd(std::move(cmd)); }
    void DispatchCmd() override { notifyController.DispatchCmd(); }

    // Routines run on the SceneCoroutine host; without one they cannot start.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Routine& routine) override;
    void StopCoroutine(Engine::RoutineHandle handle) override;
    void StopAllCoroutines() override;

    bool MemoryReport(const std::string& filePath) override;

    // Diagnostics and tests.
    const UpdateContainer& Updates() const { return updateContainer; }
    const std::vector<std::shared_ptr<SceneObject>>& PreContainer() const { return preContainer; }
    EventLoop& Loop() { return loop; }
    NotifyController& Notify() { return notifyController; }

protected:
    virtual void OnDestroy() {}

private:
    std::string sceneName_;
    std::vector<std::shared_ptr<SceneObject>> preContainer;
    UpdateContainer updateContainer;
    NotifyController notifyController;
    EventLoop loop;
    Engine::Ref<SceneCoroutineMono> sceneCoroutine_;
};

}  // namespace Vantor
