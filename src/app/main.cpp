// clawminer: the desktop front end. It plays the game in a window, or
// headless on the fixed clock for tests, bots and pictures.

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AdServiceSettings.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/MemoryPolicy.h"
#include "app/Registration.h"
#include "app/ScratchDataFolder.h"
#include "app/RewardServices.h"
#include "config/settings/ServiceSettings.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "app/Seeding.h"
#include "app/StartupReport.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataFolder.h"
#include "game/hud/GameUICanvas.h"

namespace {

constexpr const char* kFirstScene = "PPLoading";

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// A headless run's results must not depend on the machine: local time is UTC
// unless TZ says otherwise, and the device clock starts at --now (else the
// real time) and moves with game time. Runs before any thread starts:
// setenv is not safe beside threads that read the time zone.
void UseHeadlessTime(const App::Options& opt) {
    if (!std::getenv("TZ")) setenv("TZ", "UTC", 1);
    tzset();
    Engine::DeviceClock::StartAt(opt.nowMicros ? *opt.nowMicros : Engine::DeviceClock::RealMicros());
}

}  // namespace

int main(int argc, char** argv) {
    App::StartupReport::MarkMain();
    App::ApplyMemoryPolicy();
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "clawminer: " << parsed.error << "\n" << App::UsageText();
        return 2;
    }
    App::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << App::UsageText();
        return 0;
    }
    // A bad script stops the run before anything (even the data folder) is touched.
    std::optional<App::Script> script = App::LoadScript(opt);
    if (!script) return 2;
    const bool windowed = !opt.headless && HasDisplay();
    const bool botMinute = !opt.headless && !windowed;
    // The bot's minute plays in a folder of its own, so the player's save
    // (and the level-1 tutorial of a fresh install) is left as it was.
    std::optional<App::ScratchDataFolder> scratch;
    if (botMinute && opt.dataDir.empty()) {
        if (std::optional<App::ScratchDataFolder> made = App::ScratchDataFolder::Create()) {
            scratch.emplace(std::move(*made));
            opt.dataDir = scratch->Path();
        }
    }
    if (!opt.dataDir.empty()) Engine::DataFolder::Set(opt.dataDir);
    if (opt.seed) App::SeedEverything(*opt.seed);
    if (std::optional<std::string> error = App::AdServiceSettings::Apply(opt)) {
        std::cerr << "clawminer: " << *error << "\n";
        return 2;
    }
    Engine::Log::SetEnabled(opt.keepLog);
    if (windowed && opt.nowMicros) {
        std::cerr << "clawminer: --now applies to headless runs only (a window keeps the real time)\n";
        return 2;
    }
    if (botMinute) {
        std::cout << "No display found: playing headless with the bot for a minute of game time";
        if (scratch) std::cout << " in the temporary data folder " << scratch->Path() << " (your saved game is not touched)";
        std::cout << ".\n";
        opt.autoplay = true;
        opt.showProgress = true;
        if (!opt.frames && !opt.seconds) opt.seconds = 60.0;
    }
    if (!windowed) UseHeadlessTime(opt);
    // The kits' server, before anything else starts threads of its own.
    App::RewardServices services(opt);
    // The analytics upload goes where this run's settings send the kits.
    Plexa::PlexaKitAnalytics::SetDefaultUrls(Vantor::ServiceSettings::Current().trackUrl,
                                             Vantor::ServiceSettings::Current().trackUrlChina);
    App::RegisterEverything({!windowed, opt.keepLog});
    GameUICanvas::ShowDebugButtons(opt.debug);

    int code = 0;
    {
        Engine::Application app;
        Engine::PhysicsWorld::Install(app);
        Engine::Resources::RegisterContentScenes(app.Scenes());
        Engine::Resources::InstallReleaseHook(app.Scenes());
        // The game starts with its loading scene, which moves on to the game.
        const bool loaded = app.Scenes().LoadNow(kFirstScene);
        if (!loaded) std::cerr << "clawminer: the scene '" << kFirstScene << "' is missing from the content\n";

        std::optional<int> windowCode;
        if (loaded && windowed) windowCode = App::RunWindow(app, opt);
        if (!loaded) {
            code = 1;
        } else if (windowCode) {
            code = *windowCode;
        } else {
            code = App::RunHeadless(app, opt, std::move(script));
            std::cout << "Ran " << app.GetTime().Frame() << " frames (" << app.GetTime().Now()
                      << " s of game time).\n";
        }
        Engine::Resources::UnloadAll();
    }
    // After the game's last save (the runs wait for it).
    services.Stop();
    App::UnregisterEverything();
    return code;
}
