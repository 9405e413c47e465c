#pragma once
// Base of every logic object. A scene object belongs to the scene that is
// current when it is made: it is ticked by that scene's frame step when its
// class implements IUpdate, and receives commands when it implements INotify.
// It records the handlers, timers, tweens and routines it starts and releases
// them all in Destroy.
//
// Objects are made with SceneObject::New<T>(args...) (or NewOnChain), never
// with a bare constructor: registration needs the finished object, because a
// base constructor cannot see which interfaces the derived class implements.
// An object made during a frame step's ticks waits in the scene's
// pre-container and is first ticked in the next frame step.
//
// A destroyed object counts as empty: IsNull(obj) and Equals treat it so.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "framework/VantorFrameworkException.h"
#include "framework/events/ICommand.h"
#include "framework/events/IEventLoop.h"
#include "framework/scene/ICoroutineManager.h"
#include "framework/scene/IUpdate.h"
#include "framework/timer/ITimer.h"

namespace Vantor {

template <class T>
class LinkNode;

class ISceneObject : public IEventOperation, public ITimerManager, public ICoroutineManager {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    virtual bool IsDestroyed() const = 0;
    virtual void Destroy() = 0;
    virtual bool IsUpdateMode() const = 0;
    virtual void SetUpdate() = 0;
    virtual void ReleaseUpdate() = 0;
    virtual const std::string& ChainPoint() const = 0;
    virtual void SetNotify() = 0;
    virtual void SetNotify(const std::string& chainPoint) = 0;
    virtual void ReleaseNotify() = 0;
    virtual void ChangeChainPoint(const std::string& chainPoint) = 0;
    virtual void SetTweenAutoDestory(const Engine::TweenHandle& tween) = 0;
};

class SceneObject : public ISceneObject, public std::enable_shared_from_this<SceneObject> {
public:
    using IEventOperation::AddEvent;
    using IEventOperation::RemoveEvent;
    using IEventOperation::SendEvent;

    struct EventNode {
        std::type_index type;
        EventHandler evt;
    };

    // Makes and registers an object of class T.
    template <class T, class... Args>
    static std::shared_ptr<T> New(Args&&... args) {
        static_assert(std::is_base_of_v<SceneObject, T>);
        auto obj = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<SceneObject&>(*obj).Register(nullptr);
        return obj;
    }
    // The same, attached to a chain point; throws VantorFrameworkException
    // when T does not implement INotify (after the tick registration).
    template <class T, class... Args>
    static std::shared_ptr<T> NewOnChain(const std::string& chainPoint, Args&&... args) {
        static_assert(std::is_base_of_v<SceneObject, T>);
        auto obj = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<SceneObject&>(*obj).Register(&chainPoint);
        return obj;
    }

    ~SceneObject() override;

    bool IsDestroyed() const override { return m_destroyed; }
    bool IsUpdateMode() const override { return m_innerUpdateIndex != -1; }
    void SetUpdate() override;
    void ReleaseUpdate() override;
    const std::string& ChainPoint() const override { return m_chainpoint; }
    void SetNotify() override;
    void SetNotify(const std::string& chainPoint) override;
    void ReleaseNotify() override;
    void ChangeChainPoint(const std::string& chainPoint) override;
    void SetTweenAutoDestory(const Engine::TweenHandle& tween) override;

    void AddEvent(std::type_index type, const EventHandler& handler) override;
    void RemoveEvent(std::type_index type, const EventHandler& handler) override;
    void SendEvent(const std::shared_ptr<BaseEvent>& ev) override;
    // Any thread (see PostToCurrentScene).
    void PostEvent(std::shared_ptr<BaseEvent> ev) override;
    // Posts to the current scene's queue. Off the main thread the event goes
    // through the engine's dispatcher first, and the main thread posts it to
    // the scene current then; the scene itself is never read off the main
    // thread.
    static void PostToCurrentScene(std::shared_ptr<BaseEvent> ev);

    std::shared_ptr<ITimer> CreateTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, float duration, std::any custom = {}) override;
    std::shared_ptr<ITimer> StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                           std::any custom = {}) override;

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Routine& routine) override;
    void StopCoroutine(Engine::RoutineHandle handle) override;
    // Stops every routine on the scene's host, not only this object's.
    void StopAllCoroutines() override;

    // The destruction sequence; a second call does nothing.
    void Destroy() override;
    static void Destroy(SceneObject* obj);

    // Equality where a destroyed object counts as empty.
    bool Equals(const SceneObject* other) const;
    size_t GetHashCode() const { return std::hash<const void*>()(this); }

    // What the object's class implements (fixed at New).
    IUpdate* AsUpdate() const { return asUpdate_; }
    INotify* AsNotify() const { return asNotify_; }

protected:
    SceneObject() = default;
    // Release what the subclass holds; runs inside Destroy.
    virtual void OnDestroy() {}

private:
    friend class BaseScene;
    friend class UpdateContainer;
    friend class ObserverContainer;
    friend class ChainContainer;
    friend class ChainController;
    friend class NotifyController;
    friend class ObserverController;

    void Register(const std::string* chainPoint);
    std::vector<EventNode>& Events();

    std::unique_ptr<std::vector<Engine::Routine>> coroutines;
    std::unique_ptr<std::vector<EventNode>> eventNodes;
    std::unique_ptr<std::vector<std::shared_ptr<ITimer>>> timers;
    std::unique_ptr<std::vector<Engine::TweenHandle>> tweens;
    bool m_destroyed = false;
    int32_t m_innerUpdateIndex = -1;
    int32_t m_innerObserverIndex = -1;
    std::string m_chainpoint;
    std::shared_ptr<LinkNode<SceneObject>> m_node;

    bool waitingForUpdate_ = false;  // in the scene's pre-container
    bool destroying_ = false;
    IUpdate* asUpdate_ = nullptr;
    INotify* asNotify_ = nullptr;
};

// True for nullptr and for a destroyed object.
inline bool IsNull(const SceneObject* obj) { return !obj || obj->IsDestroyed(); }
inline bool IsNull(const std::shared_ptr<SceneObject>& obj) { return IsNull(obj.get()); }
// a == b with destroyed objects counting as empty.
inline bool SameObject(const SceneObject* a, const SceneObject* b) {
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    return a == b;
}

}  // namespace Vantor
