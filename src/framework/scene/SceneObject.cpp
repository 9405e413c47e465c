/*
 * Ties a logic object to the current scene and takes it out again. Register runs once a shared
 * pointer owns the object, caches which interfaces its class has and hands it to the scene's tick
 * and notify controllers; the Set and Release methods leave or rejoin them later. Events, routines
 * and timers are forwarded to the services behind GI or to TimerManager, while a record stays in
 * the object's own lists. Destroy works from those lists, so it releases just what was started
 * through this object.
 */
#include "framework/scene/SceneObject.h"

#include "engine/core/Application.h"
#include "framework/GI.h"
#include "framework/scene/BaseScene.h"
#include "framework/timer/TimerManager.h"

namespace Vantor {
namespace {
// May return null; the callers here test it, so without a scene the registration calls pass
// without effect.
BaseScene* Current() { return GI::CurrentScene(); }
}  // namespace

// Frees the record lists only. Stopping routines, killing timers and removing handlers is the work
// of Destroy, which the destructor does not call.
SceneObject::~SceneObject() = default;

// Construction steps, in order: indices start at -1; a ticking class waits in
// the pre-container; a receiving class joins the observers or its chain; a
// chain point on a class that cannot receive is refused (after the tick
// registration, which stays).
void SceneObject::Register(const std::string* chainPoint) {
    // These casts need the complete object, and shared_from_this below needs an owning shared
    // pointer. Both hold only after make_shared has returned, which is why this is not done in the
    // constructor.
    asUpdate_ = dynamic_cast<IUpdate*>(this);
    asNotify_ = dynamic_cast<INotify*>(this);
    m_innerUpdateIndex = -1;
    m_innerObserverIndex = -1;
    BaseScene* scene = Current();
    if (asUpdate_ && scene) scene->AddToUpdateController(shared_from_this());
    if (asNotify_) {
        // Stored before the object is handed over, so the chain point is already set when the
        // scene receives it.
        if (chainPoint) m_chainpoint = *chainPoint;
        if (scene) scene->AddToNotifyController(shared_from_this());
    }
    if (chainPoint && !asNotify_) throw VantorFrameworkException();
}

void SceneObject::SetUpdate() {
    // Either state means the object is already registered: it has a slot, or it still waits in the
    // pre-container with its index at -1. Testing the index alone would add a waiting object
    // twice.
    if (m_innerUpdateIndex != -1 || waitingForUpdate_) return;
    if (!asUpdate_) throw VantorFrameworkException();
    if (BaseScene* scene = Current()) scene->AddToUpdateController(shared_from_this());
}

void SceneObject::ReleaseUpdate() {
    if (BaseScene* scene = Current()) scene->RemoveFromUpdateController(*this);
}

void SceneObject::SetNotify() {
    // An observer is known by its index, a chain member by its non-empty chain point; an object in
    // either role must be released before it can take another.
    if (m_innerObserverIndex != -1 || !m_chainpoint.empty()) return;
    if (!asNotify_) throw VantorFrameworkException();
    if (BaseScene* scene = Current()) scene->AddToNotifyController(shared_from_this());
}

void SceneObject::SetNotify(const std::string& chainPoint) {
    if (m_innerObserverIndex != -1 || !m_chainpoint.empty()) return;
    if (!asNotify_) throw VantorFrameworkException();
    m_chainpoint = chainPoint;
    if (BaseScene* scene = Current()) scene->AddToNotifyController(shared_from_this());
}

void SceneObject::ReleaseNotify() {
    if (BaseScene* scene = Current()) scene->RemoveFromNotifyController(*this);
}

void SceneObject::ChangeChainPoint(const std::string& chainPoint) {
    // Release has to come first, because SetNotify returns early while an observer index or a
    // chain point is still set.
    ReleaseNotify();
    SetNotify(chainPoint);
}

void SceneObject::SetTweenAutoDestory(const Engine::TweenHandle& tween) {
    // The record lists are made on first use, so an object that starts nothing carries only null
    // pointers.
    if (!tweens) tweens = std::make_unique<std::vector<Engine::TweenHandle>>();
    tweens->push_back(tween);
}

std::vector<SceneObject::EventNode>& SceneObject::Events() {
    if (!eventNodes) eventNodes = std::make_unique<std::vector<EventNode>>();
    return *eventNodes;
}

void SceneObject::AddEvent(std::type_index type, const EventHandler& handler) {
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->AddEvent(type, handler);
    // Recorded even when there was no event controller to add to; Destroy uses the type and
    // handler pair to unsubscribe.
    Events().push_back(EventNode{type, handler});
}

void SceneObject::RemoveEvent(std::type_index type, const EventHandler& handler) {
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->RemoveEvent(type, handler);
}

void SceneObject::SendEvent(const std::shared_ptr<BaseEvent>& ev) {
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->SendEvent(ev);
}

void SceneObject::PostEvent(std::shared_ptr<BaseEvent> ev) { PostToCurrentScene(std::move(ev)); }

void SceneObject::PostToCurrentScene(std::shared_ptr<BaseEvent> ev) {
    if (GI::OnMainThread()) {
        if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->PostEvent(std::move(ev));
        return;
    }
    // Another thread may not look at the current scene: a scene change can
    // free it meanwhile. The main thread posts it to whichever scene is
    // current when the dispatcher runs (delivered at the next frame step).
    Engine::Application::PostToMainThread([ev = std::move(ev)]() mutable {
        // The controller is looked up when the dispatcher runs this, not when the event was
        // posted. If there is none by then, the event is dropped.
        if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->PostEvent(std::move(ev));
    });
}

namespace {
// Runs the factory first and records its result after, so a factory that throws leaves no entry.
// The list shares ownership: a caller may drop the returned timer and it still lives on here until
// Destroy.
template <class F>
std::shared_ptr<ITimer> Recorded(std::unique_ptr<std::vector<std::shared_ptr<ITimer>>>& timers, F&& make) {
    std::shared_ptr<ITimer> timer = make();
    if (!timers) timers = std::make_unique<std::vector<std::shared_ptr<ITimer>>>();
    timers->push_back(timer);
    return timer;
}
}  // namespace

std::shared_ptr<ITimer> SceneObject::CreateTimer(TimerCallback callback, float duration, std::any custom) {
    // Capturing by reference and moving out of the parameters works because Recorded calls the
    // lambda exactly once, before this method returns.
    return Recorded(timers, [&] { return TimerManager::Instance().CreateTimer(std::move(callback), duration, std::move(custom)); });
}

std::shared_ptr<ITimer> SceneObject::StartTimer(TimerCallback callback, float duration, std::any custom) {
    return Recorded(timers, [&] { return TimerManager::Instance().StartTimer(std::move(callback), duration, std::move(custom)); });
}

std::shared_ptr<ITimer> SceneObject::StartOnceTimer(TimerCallback callback, float duration, std::any custom) {
    return Recorded(timers, [&] {
        return TimerManager::Instance().StartOnceTimer(std::move(callback), duration, std::move(custom));
    });
}

std::shared_ptr<ITimer> SceneObject::StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame, float duration,
                                                    std::any custom) {
    return Recorded(timers, [&] {
        return TimerManager::Instance().StartOnceTimer(std::move(callback), std::move(callbackFrame), duration,
                                                       std::move(custom));
    });
}

Engine::RoutineHandle SceneObject::StartCoroutine(Engine::Routine routine) {
    if (!coroutines) coroutines = std::make_unique<std::vector<Engine::Routine>>();
    // The list keeps its own copy, since the routine itself is moved into the manager below;
    // Destroy later stops it by that copy. Without a manager the caller gets a default handle.
    coroutines->push_back(routine);
    ICoroutineManager* mgr = GI::CoroutineMgr();
    return mgr ? mgr->StartCoroutine(std::move(routine)) : Engine::RoutineHandle{};
}

void SceneObject::StopCoroutine(const Engine::Routine& routine) {
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopCoroutine(routine);
}

void SceneObject::StopCoroutine(Engine::RoutineHandle handle) {
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopCoroutine(handle);
}

void SceneObject::StopAllCoroutines() {
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopAllCoroutines();
}

void SceneObject::Destroy() { Destroy(this); }

void SceneObject::Destroy(SceneObject* obj) {
    // The two flags cover different moments: destroying_ stops a nested call, such as one made
    // from OnDestroy, while m_destroyed stops calls after the sequence has finished.
    if (!obj || obj->m_destroyed || obj->destroying_) return;
    obj->destroying_ = true;
    // Keep the object alive to the end of its own destruction: leaving the
    // containers may drop the last reference.
    std::shared_ptr<SceneObject> keep = obj->weak_from_this().lock();
    BaseScene* scene = Current();
    // Without a current scene there are no containers to leave, but the recorded resources below
    // are still released.
    if (scene) {
        scene->RemoveFromUpdateController(*obj);
        scene->RemoveFromNotifyController(*obj);
    }
    if (obj->coroutines) {
        if (ICoroutineManager* mgr = GI::CoroutineMgr()) {
            for (auto& r : *obj->coroutines) {
                if (r.Valid()) mgr->StopCoroutine(r);
            }
        }
        obj->coroutines->clear();
    }
    if (obj->eventNodes) {
        if (IEventOperation* ctrl = GI::EventCtrl()) {
            for (auto& node : *obj->eventNodes) {
                if (node.evt) ctrl->RemoveEvent(node.type, node.evt);
            }
        }
        obj->eventNodes->clear();
    }
    if (obj->timers) {
        // Moved to a local first, so that code run by Kill cannot alter the list being walked. The
        // clear after it is needed because a moved-from vector has no guaranteed content.
        auto timers = std::move(*obj->timers);
        obj->timers->clear();
        for (auto& t : timers) {
            // A once-timer that already destroyed itself may still be listed; its Kill ends at the
            // guard at the top of Destroy.
            if (t) t->Kill();
        }
    }
    if (obj->tweens) {
        auto tweens = std::move(*obj->tweens);
        obj->tweens->clear();
        for (auto& t : tweens) t.Kill(false);
    }
    // Runs before m_destroyed is set, so IsDestroyed still returns false inside the subclass's
    // hook, while the recorded timers, tweens, handlers and routines are already released.
    obj->OnDestroy();
    obj->m_destroyed = true;
}

// Two different destroyed objects are equal, and a destroyed one equals nullptr; a live object
// equals only itself.
bool SceneObject::Equals(const SceneObject* other) const { return SameObject(this, other); }

}  // namespace Vantor
