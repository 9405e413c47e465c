#pragma once
// The two ways the program runs the same game code: in a desktop window with
// a real clock, or headless on the fixed clock with an optional script.

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace Engine {
class Application;
class RenderSurface;
class Renderer;
}  // namespace Engine

namespace App {

// Carries out a script's taps, clicks and pictures through the engine.
class HeadlessHost : public ScriptHost {
public:
    explicit HeadlessHost(Engine::Application& app);
    ~HeadlessHost() override;

    void TapField() override;
    void TapLayout(float x, float y) override;
    std::optional<std::string> Click(Engine::Entity& target) override;
    std::optional<std::string> Open(const std::string& path, std::optional<int> parameter) override;
    void Screenshot(const std::string& file) override;
    void State(const std::string& file) override;

private:
    Engine::Application& app_;
    // Made on the first picture: headless runs render nothing until asked.
    std::unique_ptr<Engine::RenderSurface> surface_;
    std::unique_ptr<Engine::Renderer> renderer_;
};

// The back key (Esc in the window, the back button on a handheld): it closes
// the ad on view through its close button, else presses the top panel's
// close button. False when there was nothing to close.
bool PressBack();

// Reads and parses the script of the options; prints "line N: MESSAGE" (or
// why the file cannot be read) and returns nullopt when it is bad.
std::optional<Script> LoadScript(const Options& options);

// The longest a headless script without --frames or --seconds runs: one
// hour of game time.
inline constexpr long long kScriptHourOfFrames = 60LL * 60 * 60;

// Runs headless, with the script when there is one; returns the process exit
// code (0, or 3 when a step still waits at the end).
int RunHeadless(Engine::Application& app, const Options& options, std::optional<Script> script);
// Runs in a window; returns the exit code, or nullopt when no window could be
// opened (the caller then runs headless).
std::optional<int> RunWindow(Engine::Application& app, const Options& options);

}  // namespace App
