#pragma once
// The game as the benches run it: registered once per process in a data
// folder of its own, then a fresh application per measurement with the bot
// playing, optionally a script (taps and clicks through the same host the
// program uses) and optionally the 540 x 1170 offscreen render.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Registration.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Seeding.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"

namespace Bench {

// Registration once per process, in a data folder of its own.
struct Registered {
    Registered() {
        folder = std::filesystem::temp_directory_path() / ("clawminer-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::DataFolder::Set(folder.string());
        App::RegisterEverything({true, false});
    }
    ~Registered() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void Once() { static Registered once; }
    std::filesystem::path folder;
};

struct GameOptions {
    bool render = false;
    // The first scene: the game scene at `level`, or the program's loading scene.
    std::string scene = "GameScene";
    int level = 2;
    // Script text (the program's --script format), run before the bot each frame.
    std::string script;
    // Seeds every generator (the program's --seed), so repeats play the same.
    std::optional<long long> seed = 7;
    // The bot plays (it also spins, continues and closes whatever panel opens).
    bool autoplay = true;
};

// A fresh application playing the game with the bot.
struct Game {
    explicit Game(const GameOptions& options) {
        Registered::Once();
        if (options.seed) App::SeedEverything(*options.seed);
        DataManager::Instance().ResetForTests();
        DataManager::Instance().Level(options.level);
        GameSession::ResetForTests();
        app = std::make_unique<Engine::Application>();
        Engine::PhysicsWorld::Install(*app);
        Engine::Resources::RegisterContentScenes(app->Scenes());
        if (options.render) {
            surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
            renderer = std::make_unique<Engine::Renderer>(*surface);
            renderer->Install(*app);
        }
        host = std::make_unique<App::HeadlessHost>(*app);
        if (options.autoplay) bot = std::make_unique<App::AutoPlayer>(*host);
        if (!options.script.empty()) {
            App::ScriptParseResult parsed = App::ParseScript(options.script);
            if (parsed.error.empty()) runner.emplace(std::move(parsed.script), *host);
        }
        app->Scenes().LoadNow(options.scene);
    }
    void Frame() {
        if (runner) runner->BeforeFrame(*app);
        if (bot) bot->BeforeFrame(*app);
        app->Step();
        if (runner) runner->AfterFrame();
    }
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::RenderSurface> surface;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<App::HeadlessHost> host;
    std::unique_ptr<App::AutoPlayer> bot;
    std::optional<App::ScriptRunner> runner;
};

}  // namespace Bench
