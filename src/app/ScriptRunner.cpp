/*
 * Drives a parsed script frame by frame: BeforeFrame takes steps from next_ for as long as each is
 * due, with Due deciding without changing anything and Run performing the step. Screenshot and
 * state steps are only queued by Run, and AfterFrame hands them to the host, so the two calls must
 * bracket each frame in that order. Both Due and Run find entities through Resolve. A quit step
 * ends the loop and leaves the steps after it unrun.
 */
#include "app/ScriptRunner.h"

#include <deque>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace App {
namespace {
// Times are exact multiples of 1/60; this only absorbs rounding.
constexpr double kEpsilon = 1e-9;
}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

// When only inactive entities carry the name, the whole tree is walked before the first of them is
// taken. With "Canvas/Panel/Close" the search is for "Canvas", and FindChild then gets
// "Panel/Close"; if that fails, no other "Canvas" is tried.
Engine::Entity* ScriptRunner::Resolve(Engine::Application& app, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    Engine::Entity* firstMatch = nullptr;
    Engine::Entity* activeMatch = nullptr;
    std::deque<Engine::Entity*> queue;
    for (Engine::Scene* scene : app.Scenes().AllScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) queue.push_back(scene->Root(i));
    }
    while (!queue.empty() && !activeMatch) {
        Engine::Entity* e = queue.front();
        queue.pop_front();
        if (e->Name() == first) {
            if (!firstMatch) firstMatch = e;
            if (e->ActiveInHierarchy()) activeMatch = e;
        }
        for (size_t i = 0; i < e->ChildCount(); ++i) queue.push_back(e->Child(i));
    }
    Engine::Entity* current = activeMatch ? activeMatch : firstMatch;
    if (!current || slash == std::string::npos) return current;
    return current->FindChild(path.substr(slash + 1));
}

bool ScriptRunner::Due(const ScriptStep& step, Engine::Application& app) const {
    const double now = app.GetTime().Now();
    switch (step.kind) {
        case ScriptStep::Kind::At: return now + kEpsilon >= step.seconds;
        // Counted from the last step run of whatever kind, waits included: if a wait was met at
        // 2.0, a following 0.5 step is due at 2.5. Before the first step lastRunTime_ is 0.
        case ScriptStep::Kind::After: return now + kEpsilon >= lastRunTime_ + step.seconds;
        case ScriptStep::Kind::Wait: {
            Engine::Entity* e = Resolve(app, step.text);
            return e && e->ActiveInHierarchy() && !e->IsMarkedForDestroy();
        }
        default: return true;
    }
}

void ScriptRunner::Run(const ScriptStep& step, Engine::Application& app) {
    switch (step.kind) {
        case ScriptStep::Kind::At:
        case ScriptStep::Kind::After:
        case ScriptStep::Kind::Wait: break;
        case ScriptStep::Kind::Tap: host_.TapField(); break;
        case ScriptStep::Kind::TapAt: host_.TapLayout(step.x, step.y); break;
        case ScriptStep::Kind::Click: {
            Engine::Entity* e = Resolve(app, step.text);
            std::optional<std::string> reason;
            if (!e) {
                reason = "no such object";
            } else if (!e->ActiveInHierarchy()) {
                reason = "object is inactive";
            } else {
                reason = host_.Click(*e);
            }
            if (reason && sink_) sink_("line " + std::to_string(step.line) + ": click " + step.text + ": " + *reason);
            break;
        }
        case ScriptStep::Kind::Open: {
            std::optional<std::string> reason = host_.Open(step.text, step.parameter);
            if (reason && sink_) sink_("line " + std::to_string(step.line) + ": open " + step.text + ": " + *reason);
            break;
        }
        case ScriptStep::Kind::Pause: app.NotifyPause(true); break;
        case ScriptStep::Kind::Resume: app.NotifyPause(false); break;
        case ScriptStep::Kind::Quit: quit_ = true; break;
        case ScriptStep::Kind::Clock: Engine::DeviceClock::Skip(step.seconds); break;
        case ScriptStep::Kind::Screenshot:
        // The pointer refers into script_.steps, so that vector must not change while the queue is
        // filled.
        case ScriptStep::Kind::State: afterFrame_.push_back(&step); break;
    }
    lastRunTime_ = app.GetTime().Now();
}

void ScriptRunner::BeforeFrame(Engine::Application& app) {
    while (!quit_ && next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        // The first step that is not due stops the loop, so later steps never overtake it, while
        // several due steps share one frame.
        if (!Due(step, app)) break;
        ++next_;
        Run(step, app);
        framesSinceLast_ = 0;
    }
}

void ScriptRunner::AfterFrame() {
    for (const ScriptStep* step : afterFrame_) {
        if (step->kind == ScriptStep::Kind::Screenshot) {
            host_.Screenshot(step->text);
        } else {
            host_.State(step->text);
        }
    }
    afterFrame_.clear();
    // A last step run before this frame has reset the count to 0, so it becomes 1 here and Done()
    // turns true.
    if (Finished()) ++framesSinceLast_;
}

std::optional<int> ScriptRunner::WaitingLine() const {
    if (Finished()) return std::nullopt;
    return script_.steps[next_].line;
}

}  // namespace App
