#pragma once
// --report-startup: one line on standard output when the first frame of each
// scene has been drawn, with the time since the process started, e.g.
//
//   startup: first PPLoading frame drawn 0.040 s after the process started (0.031 s after main)
//
// The process start is the kernel's (to its clock tick, usually 0.01 s);
// "after main" is exact. A window draws every frame anyway; a headless run
// draws offscreen at 540 x 1170 for the report until the game scene's first
// frame, then draws nothing more, as without the option.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Application;
class RenderSurface;
class Renderer;
}  // namespace Engine

namespace App {

class StartupReport {
public:
    // The scene whose first drawn frame ends the report.
    static constexpr const char* kLastScene = "GameScene";

    // Notes the moment main() began; call it first thing.
    static void MarkMain();
    // Seconds since the process started / since MarkMain (or since this
    // program first asked, when MarkMain was not called).
    static double SecondsSinceProcessStart();
    static double SecondsSinceMain();

    // `drawOffscreen`: the run draws nothing of its own (headless).
    StartupReport(std::ostream& out, bool drawOffscreen);
    ~StartupReport();
    StartupReport(const StartupReport&) = delete;
    StartupReport& operator=(const StartupReport&) = delete;

    // After each frame: draws it when headless, and reports a scene seen for
    // the first time.
    void AfterFrame(Engine::Application& app);
    bool Done() const { return done_; }

private:
    std::ostream& out_;
    bool drawOffscreen_;
    bool done_ = false;
    std::vector<std::string> reported_;
    std::unique_ptr<Engine::RenderSurface> surface_;
    std::unique_ptr<Engine::Renderer> renderer_;
};

}  // namespace App
