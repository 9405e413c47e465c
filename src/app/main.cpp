// clawminer: the desktop front end. Until the game's scenes land it shows a
// small scene of its own: the claw's line swinging from its pivot over the
// field, timed like the game's swing (±60° in 3.6 s).

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/Registration.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/assets/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The demo field: sky, ground, the pivot with its line and claw, a title.
const char* kDemoScene = R"({"name": "UICanvas", "rect": {},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": "#3fa9f5", "raycastTarget": false}]},
    {"name": "ground", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 1700]},
     "components": [{"type": "Image", "color": "#7a4a22", "raycastTarget": false}]},
    {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [0, -140], "size": [1000, 160]},
     "components": [{"type": "Text", "text": "Claw <color=#f5b301>Miner</color>", "fontSize": 110, "color": "#ffffff"}]},
    {"name": "Pivot", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [0, -640], "size": [60, 60]},
     "components": [{"type": "Image", "color": "#5a3a1a"}],
     "children": [
       {"name": "line", "rect": {"pivot": [0.5, 1], "position": [0, 0], "size": [8, 420]},
        "components": [{"type": "Image", "color": "#2b1a0c"}],
        "children": [
          {"name": "claw", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [120, 80]},
           "components": [{"type": "Image", "color": "#f5b301"}]}]}]},
    {"name": "gold", "rect": {"position": [-260, -500], "size": [150, 150]}, "transform": {"rotation": 45},
     "components": [{"type": "Image", "color": "#f5b301"}]},
    {"name": "stone", "rect": {"position": [240, -700], "size": [190, 170]},
     "components": [{"type": "Image", "color": "#8c8c8c"}]}
  ]})";

void BuildDemoScene(Engine::Scene& scene) {
    static std::unique_ptr<Engine::Entity> templ =
        Engine::EntitySerializer::FromJson(nlohmann::json::parse(kDemoScene), "Demo");
    Engine::Entity* root = Engine::Entity::Instantiate(*templ);
    (void)scene;
    Engine::Entity* line = root->FindChild("Pivot/line");
    auto& t = line->GetTransform();
    Engine::Sequence swing = Engine::TweenManager::Current()->CreateSequence(Engine::Ref<Engine::EngineObject>(line));
    swing.Append(Engine::Tweens::LocalRotateTo(t, 60, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, 0, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, -60, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, 0, 0.9f).SetEase(Engine::Ease::Linear))
        .SetLoops(-1);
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
    // A bad script stops the run before anything (even the data folder) is touched.
    std::optional<App::Script> script = App::LoadScript(opt);
    if (!script) return 2;
    if (!opt.dataDir.empty()) Engine::DataFolder::Set(opt.dataDir);
    if (opt.seed) Engine::Random::Seed(static_cast<int32_t>(*opt.seed));
    Engine::Log::SetEnabled(opt.keepLog);
    const bool windowed = !opt.headless && HasDisplay();
    if (!opt.headless && !windowed) std::cout << "No display found: running headless.\n";
    App::RegisterEverything({!windowed, opt.keepLog});

    int code = 0;
    {
        Engine::Application app;
        Engine::Resources::RegisterContentScenes(app.Scenes());
        Engine::Resources::InstallReleaseHook(app.Scenes());
        app.Scenes().Register("Demo", BuildDemoScene);
        app.Scenes().LoadNow("Demo");

        std::optional<int> windowCode;
        if (windowed) windowCode = App::RunWindow(app, opt);
        if (windowCode) {
            code = *windowCode;
        } else {
            code = App::RunHeadless(app, opt, std::move(script));
            std::cout << "Ran " << app.GetTime().Frame() << " frames (" << app.GetTime().Now()
                      << " s of game time).\n";
        }
        Engine::Resources::UnloadAll();
    }
    App::UnregisterEverything();
    return code;
}
