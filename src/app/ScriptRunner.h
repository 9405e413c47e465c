#pragma once
// Runs a parsed script against the engine: before each frame every step that
// is due runs, in order. Taps, clicks, screenshots and state dumps go through
// a host (the headless runner) so this stays free of rendering and input.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace Engine {
class Application;
class Entity;
}  // namespace Engine

namespace App {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // A tap on the centre of the playing field, in the next frame's input.
    virtual void TapField() = 0;
    // A tap at layout coordinates (1080 x 2340, origin top-left, y down).
    virtual void TapLayout(float x, float y) = 0;
    // A tap on the centre of the entity's screen rectangle; the reason when
    // it cannot be clicked.
    virtual std::optional<std::string> Click(Engine::Entity& target) = 0;
    // Opens the panel template `path` on the main canvas with `parameter`;
    // the reason when it cannot be opened.
    virtual std::optional<std::string> Open(const std::string& path, std::optional<int> parameter) = 0;
    // Written after the frame has fully completed.
    virtual void Screenshot(const std::string& file) = 0;
    virtual void State(const std::string& file) = 0;
};

class ScriptRunner {
public:
    ScriptRunner(Script script, ScriptHost& host);

    // Runs the steps that are due now; call before each frame.
    void BeforeFrame(Engine::Application& app);
    // Runs the screenshots and state dumps of the frame that just completed.
    void AfterFrame();

    bool QuitRequested() const { return quit_; }
    // Pictures and state dumps waiting for the current frame to complete.
    bool HasPendingAfterFrame() const { return !afterFrame_.empty(); }
    bool Finished() const { return next_ >= script_.steps.size(); }
    // The frame after the last step ran has completed: a run without a limit ends.
    bool Done() const { return Finished() && framesSinceLast_ >= 1; }
    // The line of the step still waiting, for "line N: still waiting".
    std::optional<int> WaitingLine() const;

    // PATH lookup: the first unit breadth-first over the loaded scenes' roots
    // (load order), then the kept objects, children in sibling order; the
    // first active match wins, else the first match. Each further unit is the
    // first direct child of that name.
    static Engine::Entity* Resolve(Engine::Application& app, const std::string& path);

    // Messages for stderr ("line N: click PATH: REASON").
    void SetMessageSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    bool Due(const ScriptStep& step, Engine::Application& app) const;
    void Run(const ScriptStep& step, Engine::Application& app);

    Script script_;
    ScriptHost& host_;
    size_t next_ = 0;
    double lastRunTime_ = 0;
    bool quit_ = false;
    int framesSinceLast_ = 0;
    std::vector<const ScriptStep*> afterFrame_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace App
