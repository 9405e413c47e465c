#include "app/FrontEnd.h"

#include "app/AutoPlayer.h"
#include "app/StartupReport.h"
#include "app/StateReport.h"

#include <SDL.h>

#include <any>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Entity.h"
#include "engine/render/RenderSurface.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"
#include "kits/qel/CanShowResult.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/PPWidgetConfig.h"
#include "ui/manager/UIManager.h"

namespace App {
namespace {

constexpr float kLayoutWidth = 1080, kLayoutHeight = 2340;

bool IsCollectDialog(const std::string& path) {
    return path == Brisa::PPWidgetConfig::PPConllectPanel || path == Brisa::PPWidgetConfig::PPCollectAmazon;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

Engine::Vec2 LayoutToScreen(float x, float y) {
    return {x / kLayoutWidth * static_cast<float>(Engine::Screen::Width()),
            y / kLayoutHeight * static_cast<float>(Engine::Screen::Height())};
}

bool IsSelfOrDescendant(const Engine::Entity* e, const Engine::Entity& root) {
    for (; e; e = e->Parent()) {
        if (e == &root) return true;
    }
    return false;
}

// One line of a bot run's progress: game time, level, coins, hooks, casts,
// and the wallet's balances while the cash-reward kit is open.
void PrintProgress(Engine::Application& app, const AutoPlayer* bot) {
    const DataManager& d = DataManager::Instance();
    std::cout << "t=" << std::llround(app.GetTime().Now()) << "s  level " << d.Level() << "  coins " << d.Money()
              << "  hooks " << d.HoolCount();
    if (bot) std::cout << "  casts " << bot->Casts();
    const Brisa::BrisaHub* hub = Brisa::BrisaHub::Existing();
    if (hub && hub->PPAds && hub->PPAds->CurStatus() == QelStatus::QEL_OPEN) {
        char wallet[96];
        std::snprintf(wallet, sizeof wallet, "  PayPal %.2f  Amazon %.2f", hub->PPAds->GetCash(PPCurrencyCofig::coin),
                      hub->PPAds->GetCash(PPCurrencyCofig::amazon));
        std::cout << wallet;
    }
    std::cout << std::endl;
}

// Every answer to a request of the last frames is in before the next frame
// steps, so a seeded run takes each answer in the same frame every time. The
// kits' own time-outs bound a transfer; this only keeps a dead one from
// holding the run for ever.
void WaitForTransfers() {
    Engine::HttpClient& client = Engine::HttpClient::Shared();
    if (client.InFlight() == 0) return;
    if (!client.WaitUntilAllFinished(std::chrono::seconds(60))) {
        Engine::Log::Warning("headless run: a transfer is still running after 60 s; stepping on");
    }
}

}  // namespace

bool PressBack() {
    // A shown ad lies above every panel: it is what the player is looking at.
    if (Engine::AdOverlay::PressClose()) return true;
    return Vantor::UIManager::Instance().PressTopCloseButton();
}

HeadlessHost::HeadlessHost(Engine::Application& app) : app_(app) {}
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::TapField() { TapLayout(kLayoutWidth / 2, kLayoutHeight / 2); }

void HeadlessHost::TapLayout(float x, float y) {
    if (Engine::EventSystem* es = Engine::EventSystem::Current()) es->Tap(LayoutToScreen(x, y));
}

std::optional<std::string> HeadlessHost::Click(Engine::Entity& target) {
    Engine::EventSystem* es = Engine::EventSystem::Current();
    if (!es) return "no input";
    std::optional<Engine::Vec2> point = Engine::EventSystem::ScreenPointOf(target);
    if (!point) return "not on screen";
    Engine::Entity* top = es->Raycast(*point).entity;
    if (!top || !IsSelfOrDescendant(top, target)) {
        return "covered by " + (top ? top->Path() : std::string("nothing that takes taps"));
    }
    es->Tap(*point);
    return std::nullopt;
}

std::optional<std::string> HeadlessHost::Open(const std::string& path, std::optional<int> parameter) {
    Vantor::UIManager& ui = Vantor::UIManager::Instance();
    if (!ui.MainCanvas()) return "no main canvas in this scene";
    // A collect dialog shows a kit result: N becomes a sample grant of N
    // hundredths by video, behind the mask the facade gives it.
    if (parameter && IsCollectDialog(path)) {
        const Qel::CanShowResult sample =
            Qel::CanShowResult::Success(path == Brisa::PPWidgetConfig::PPCollectAmazon ? "Amazon" : "PayPal", true,
                                        Qel::PickCondition::ad, Qel::CoinRuleType::Rand,
                                        static_cast<float>(*parameter) / 100.0f);
        if (!ui.Create(path, std::any(sample), Vantor::PanelMaskMode::Block, {})) return "no panel at that path";
        return std::nullopt;
    }
    const std::any param = parameter ? std::any(*parameter) : std::any();
    if (!ui.Create(path, param, Vantor::PanelMaskMode::None, {})) return "no panel at that path";
    return std::nullopt;
}

void HeadlessHost::Screenshot(const std::string& file) {
    if (!surface_) {
        surface_ = Engine::RenderSurface::CreateOffscreen(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
        if (!surface_) return;
        renderer_ = std::make_unique<Engine::Renderer>(*surface_);
    }
    renderer_->Draw();
    if (!surface_->SavePng(file)) std::cerr << "screenshot " << file << ": could not be written\n";
}

void HeadlessHost::State(const std::string& file) {
    if (!Engine::Files::WriteAtomic(file, StateJson(app_))) std::cerr << "state " << file << ": could not be written\n";
}

std::optional<Script> LoadScript(const Options& options) {
    if (options.scriptFile.empty()) return Script{};
    std::string text;
    if (!ReadFile(options.scriptFile, text)) {
        std::cerr << "clawminer: cannot read script '" << options.scriptFile << "'\n";
        return std::nullopt;
    }
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << "\n";
        return std::nullopt;
    }
    return parsed.script;
}

int RunHeadless(Engine::Application& app, const Options& options, std::optional<Script> script) {
    // A driven device clock moves with the fixed clock's frame time.
    if (Engine::DeviceClock::IsDriven()) app.SetClock(std::make_unique<Engine::DeviceClockFollower>());
    std::optional<ScriptRunner> runner;
    HeadlessHost host(app);
    if (script && !options.scriptFile.empty()) {
        runner.emplace(std::move(*script), host);
        runner->SetMessageSink([](const std::string& m) { std::cerr << m << "\n"; });
    }
    std::optional<AutoPlayer> bot;
    if (options.autoplay) bot.emplace(host);
    std::optional<StartupReport> startup;
    if (options.reportStartup) startup.emplace(std::cout, /*drawOffscreen=*/true);
    std::optional<long long> limit;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = std::llround(*options.seconds * 60.0);
    if (!limit && !runner) limit = 600;  // a plain headless run shows ten seconds
    // A script without a limit runs until its last step, but never past an
    // hour of game time: a step waiting for what never comes must not hang
    // the bot or a CI job.
    const bool untilScriptDone = !limit && runner;
    if (untilScriptDone) limit = kScriptHourOfFrames;

    long long frames = 0;
    while (!limit || frames < *limit) {
        if (runner) {
            runner->BeforeFrame(app);
            // A picture asked for just before `quit` is still taken: that
            // frame completes first.
            if (runner->QuitRequested() && !runner->HasPendingAfterFrame()) break;
        }
        // Script steps come first within a frame; the bot plays around them.
        if (bot) bot->BeforeFrame(app);
        WaitForTransfers();
        app.Step();
        ++frames;
        if (startup) startup->AfterFrame(app);
        if (options.showProgress && frames % (5 * 60) == 0) PrintProgress(app, bot ? &*bot : nullptr);
        if (runner) {
            runner->AfterFrame();
            if (runner->QuitRequested()) break;
            if (untilScriptDone && runner->Done()) break;
        }
        if (app.QuitRequested()) break;
    }
    app.NotifyQuit();
    // The quit notice starts the last save; it must be on disk before the
    // run reports its end.
    ArchiveLocalRWTool::WaitForWrites();
    if (!options.stateOut.empty()) host.State(options.stateOut);
    if (!options.screenshot.empty()) host.Screenshot(options.screenshot);
    if (runner && runner->WaitingLine()) {
        std::cerr << "line " << *runner->WaitingLine() << ": still waiting\n";
        return 3;
    }
    return 0;
}

std::optional<int> RunWindow(Engine::Application& app, const Options& options) {
    std::string error;
    auto surface = Engine::RenderSurface::OpenWindow(540, 1170, "Claw Miner", &error);
    if (!surface) {
        std::cout << "No window could be opened (" << error << "): running headless.\n";
        return std::nullopt;
    }
    Engine::Renderer renderer(*surface);
    renderer.Install(app);
    app.SetClock(std::make_unique<Engine::RealClock>());
    // On the real clock the ad service's notices come when its worker gets
    // to them, as a real service's do; only the fixed clock waits for them.
    Engine::AdMediation::Shared().WaitForNotices(false);
    std::optional<long long> limit;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = std::llround(*options.seconds * 60.0);

    auto toGame = [&](int x, int y) { return surface->SurfaceToGame({static_cast<float>(x), static_cast<float>(y)}); };
    // The bot taps through the same event system a mouse does.
    HeadlessHost botHost(app);
    std::optional<AutoPlayer> bot;
    if (options.autoplay) bot.emplace(botHost);
    std::optional<StartupReport> startup;
    if (options.reportStartup) startup.emplace(std::cout, /*drawOffscreen=*/false);
    long long frames = 0;
    bool running = true;
    while (running && (!limit || frames < *limit) && !app.QuitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            Engine::EventSystem* es = Engine::EventSystem::Current();
            switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.NotifyPause(true);
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.NotifyPause(false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (es && ev.button.button == SDL_BUTTON_LEFT) es->PointerDown(toGame(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (es && ev.button.button == SDL_BUTTON_LEFT) es->PointerUp(toGame(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (es) es->PointerMove(toGame(ev.motion.x, ev.motion.y));
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_SPACE && es) {
                        es->Tap(LayoutToScreen(kLayoutWidth / 2, kLayoutHeight / 2));
                    } else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                        PressBack();
                    } else if (ev.key.keysym.sym == SDLK_F12) {
                        std::string path = Engine::DataFolder::Path() + "/screenshot-" +
                                           std::to_string(app.GetTime().Frame()) + ".png";
                        if (surface->SavePng(path)) std::cout << "Screenshot: " << path << "\n";
                    }
                    break;
                default: break;
            }
        }
        if (bot) bot->BeforeFrame(app);
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        app.Step();
        ++frames;
        if (startup) startup->AfterFrame(app);
        // Vsync paces the loop on a 60 Hz display; without it (or on a faster
        // display) the frame rate target still holds.
        if (const int target = app.TargetFrameRate(); target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            const double left = 1.0 / target - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    app.NotifyQuit();
    ArchiveLocalRWTool::WaitForWrites();
    return 0;
}

}  // namespace App
