/*
 * Gives an engine component its scene services by passing calls on to the event, routine and timer
 * managers, while noting what it started in lists created at first use. OnDestroy walks those
 * lists to stop routines, remove handlers and kill timers and tweens. When GI yields no event or
 * routine manager, that call is skipped, but an added handler or routine is still recorded.
 * Commands arrive through a separate CmdAdaptor that exists between SetNotify and ReleaseNotify.
 */
#include "framework/scene/BaseBehaviour.h"

#include "framework/GI.h"
#include "framework/timer/TimerManager.h"

namespace Vantor {

BaseBehaviour::~BaseBehaviour() = default;

void BaseBehaviour::SetTweenAutoDestory(const Engine::TweenHandle& tween) {
    if (!tweens) tweens = std::make_unique<std::vector<Engine::TweenHandle>>();
    tweens->push_back(tween);
}

void BaseBehaviour::SetNotify() {
    // Both overloads share one adaptor field, so a second call to either throws until
    // ReleaseNotify has reset it.
    if (cmdAdaptor) throw VantorFrameworkException();
    cmdAdaptor = SceneObject::New<CmdAdaptor>(this);
}

void BaseBehaviour::SetNotify(const std::string& chainPoint) {
    if (cmdAdaptor) throw VantorFrameworkException();
    cmdAdaptor = SceneObject::NewOnChain<CmdAdaptor>(chainPoint, this);
}

void BaseBehaviour::ReleaseNotify() {
    if (!cmdAdaptor) return;
    cmdAdaptor->Destroy();
    cmdAdaptor.reset();
}

void BaseBehaviour::AddEvent(std::type_index type, const EventHandler& handler) {
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->AddEvent(type, handler);
    if (!eventNodes) eventNodes = std::make_unique<std::vector<SceneObject::EventNode>>();
    eventNodes->push_back(SceneObject::EventNode{type, handler});
}

void BaseBehaviour::RemoveEvent(std::type_index type, const EventHandler& handler) {
    // The recorded node stays in eventNodes, so OnDestroy asks for this removal once more.
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->RemoveEvent(type, handler);
}

void BaseBehaviour::SendEvent(const std::shared_ptr<BaseEvent>& ev) {
    if (IEventOperation* ctrl = GI::EventCtrl()) ctrl->SendEvent(ev);
}

void BaseBehaviour::PostEvent(std::shared_ptr<BaseEvent> ev) { SceneObject::PostToCurrentScene(std::move(ev)); }

namespace {
// Records the timer and returns the same shared pointer, so the Kill in OnDestroy acts on the very
// timer the caller holds.
std::shared_ptr<ITimer> Keep(std::unique_ptr<std::vector<std::shared_ptr<ITimer>>>& timers, std::shared_ptr<ITimer> t) {
    if (!timers) timers = std::make_unique<std::vector<std::shared_ptr<ITimer>>>();
    timers->push_back(t);
    return t;
}
}  // namespace

std::shared_ptr<ITimer> BaseBehaviour::CreateTimer(TimerCallback callback, float duration, std::any custom) {
    return Keep(timers, TimerManager::Instance().CreateTimer(std::move(callback), duration, std::move(custom)));
}

std::shared_ptr<ITimer> BaseBehaviour::StartTimer(TimerCallback callback, float duration, std::any custom) {
    return Keep(timers, TimerManager::Instance().StartTimer(std::move(callback), duration, std::move(custom)));
}

std::shared_ptr<ITimer> BaseBehaviour::StartOnceTimer(TimerCallback callback, float duration, std::any custom) {
    return Keep(timers, TimerManager::Instance().StartOnceTimer(std::move(callback), duration, std::move(custom)));
}

std::shared_ptr<ITimer> BaseBehaviour::StartOnceTimer(TimerCallback callback, TimerCallback callbackFrame,
                                                      float duration, std::any custom) {
    return Keep(timers, TimerManager::Instance().StartOnceTimer(std::move(callback), std::move(callbackFrame),
                                                                duration, std::move(custom)));
}

Engine::RoutineHandle BaseBehaviour::StartCoroutine(Engine::Routine routine) {
    if (!coroutines) coroutines = std::make_unique<std::vector<Engine::Routine>>();
    // The list takes a copy before the original is moved to the manager; in the other order it
    // would record a moved-from routine.
    coroutines->push_back(routine);
    ICoroutineManager* mgr = GI::CoroutineMgr();
    return mgr ? mgr->StartCoroutine(std::move(routine)) : Engine::RoutineHandle{};
}

void BaseBehaviour::StopCoroutine(const Engine::Routine& routine) {
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopCoroutine(routine);
}

void BaseBehaviour::StopCoroutine(Engine::RoutineHandle handle) {
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopCoroutine(handle);
}

void BaseBehaviour::StopAllCoroutines() {
    // Does not consult the recorded list, so the stop is not limited to routines this component
    // started.
    if (ICoroutineManager* mgr = GI::CoroutineMgr()) mgr->StopAllCoroutines();
}

void BaseBehaviour::OnDestroy() {
    ReleaseNotify();
    if (coroutines) {
        if (ICoroutineManager* mgr = GI::CoroutineMgr()) {
            for (auto& r : *coroutines) {
                if (r.Valid()) mgr->StopCoroutine(r);
            }
        }
        coroutines->clear();
    }
    if (eventNodes) {
        if (IEventOperation* ctrl = GI::EventCtrl()) {
            for (auto& node : *eventNodes) {
                if (node.evt) ctrl->RemoveEvent(node.type, node.evt);
            }
        }
        eventNodes->clear();
    }
    if (timers) {
        // The timers move to a local list first, so a Kill that leads back into Keep appends to
        // the member and cannot invalidate this loop's iterators. The tweens below are handled the
        // same way.
        auto list = std::move(*timers);
        timers->clear();
        for (auto& t : list) {
            if (t) t->Kill();
        }
    }
    if (tweens) {
        auto list = std::move(*tweens);
        tweens->clear();
        for (auto& t : list) t.Kill(false);
    }
}

}  // namespace Vantor
