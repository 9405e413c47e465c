// clawminer: the desktop front end. Until the game's scenes exist it runs the
// engine's frame loop on a small demo scene (a swinging pendulum) and prints
// its progress.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Swings its entity like the claw will: +-60 degrees, one cycle in 3.6 s.
class Pendulum : public Engine::Component {
protected:
    void Update() override {
        double t = Engine::Application::Current().GetTime().Now();
        GetTransform().LocalRotation(static_cast<float>(60.0 * std::sin(t * 2.0 * 3.14159265358979 / 3.6)));
    }
};

// Prints one progress line per second of game time.
class ProgressReporter : public Engine::Component {
protected:
    void Update() override {
        auto& time = Engine::Application::Current().GetTime();
        if (time.Frame() % 60 != 0) return;
        Engine::Entity* arm = Engine::Entity::Find("Pivot/Arm");
        float angle = arm ? arm->GetTransform().Rotation() : 0.0f;
        std::printf("t=%5.1fs frame=%lld arm=%+6.1f deg\n", time.Now(), static_cast<long long>(time.Frame()), angle);
        std::fflush(stdout);
    }
};

void BuildDemoScene(Engine::Scene& scene) {
    Engine::Entity* pivot = Engine::Entity::CreateIn(scene, "Pivot");
    pivot->GetTransform().LocalPosition({540, 2000, 0});
    Engine::Entity* arm = Engine::Entity::Create("Arm", pivot);
    arm->AddComponent<Pendulum>();
    Engine::Entity::CreateIn(scene, "Progress")->AddComponent<ProgressReporter>();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "clawminer: " << parsed.error << "\n" << App::UsageText();
        return 2;
    }
    const App::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << App::UsageText();
        return 0;
    }

    bool headless = opt.headless;
    if (!headless) {
        if (!HasDisplay()) {
            std::cout << "No display found: running headless.\n";
        } else {
            std::cout << "The window is not built yet: running headless.\n";
        }
        headless = true;
    }
    if (!opt.dataDir.empty()) Engine::DataFolder::Set(opt.dataDir);
    if (opt.seed) Engine::Random::Seed(static_cast<int32_t>(*opt.seed));
    Engine::Log::SetEnabled(opt.keepLog);

    long long frames = 600;  // a headless run without a limit shows ten seconds
    if (opt.frames) frames = *opt.frames;
    if (opt.seconds) frames = std::llround(*opt.seconds * 60.0);

    Engine::Application app;
    app.Scenes().Register("Demo", BuildDemoScene);
    app.Scenes().LoadNow("Demo");
    for (long long i = 0; i < frames && !app.QuitRequested(); ++i) app.Step();
    app.NotifyQuit();
    std::cout << "Ran " << app.GetTime().Frame() << " frames (" << app.GetTime().Now() << " s of game time).\n";
    return 0;
}
