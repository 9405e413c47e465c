#pragma once
// The whole game with its reward economy on the real parts: the game
// fixture's content and fixed clock, which also drives the device clock;
// the real reward server on a loopback port with a folder of its own (the
// sample economy, or one a test writes); the real preferences store of the
// test's data folder. Each frame first waits for the answers on their way,
// as a headless run does, so an answer arrives in the frame after its request.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "config/settings/ServiceSettings.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "framework/SceneController.h"
#include "kits/qel/QelSdk.h"
#include "reward/BrisaHub.h"
#include "server/RewardHttpServer.h"
#include "support/LoopbackServer.h"
#include "support/RewardServerForTests.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIPanelBehaviour.h"
#include "support/HangLimit.h"

namespace RewardTest {

inline const std::string kSecret = "Hb7qLs2WxN4pRt9K";
// 2024-05-01 08:00:00 UTC.
constexpr int64_t kStartSeconds = 1714550400 + 8 * 3600;

class RewardGameFixture : public GameTest::GameFixture {
protected:
    RewardGameFixture() {
        Engine::DeviceClock::StartAt(kStartSeconds * 1'000'000);
        app->SetClock(std::make_unique<Engine::DeviceClockFollower>());
    }
    ~RewardGameFixture() override {
        app.reset();
        Brisa::BrisaHub::ResetForTests();
        StopServer();
        Vantor::ServiceSettings::Use({});
        Engine::DeviceClock::UseRealTime();
    }

    // The real reward server with `economy` (JSON text; empty: the sample economy).
    void StartServer(const std::string& economy = {}) {
        rewardServer.Start(economy);
        server = rewardServer.Get();
    }
    void StopServer() {
        rewardServer.Stop();
        server = nullptr;
    }
    // The kits pointed at a loopback port where nothing listens.
    void UseServerDown() { rewardServer.UseServerDown(); }

    // A new start of the game on the same data folder: the old run's objects
    // go, the store is read again from disk, the device clock goes on from
    // where it stood plus `laterSeconds` (the phone left alone).
    void Restart(double laterSeconds = 0) {
        const int64_t now = Engine::DeviceClock::NowMicros();
        app.reset();
        Brisa::BrisaHub::ResetForTests();
        Engine::Prefs::CloseShared();
        GameSession::ResetForTests();
        DataManager::Instance().ResetForTests();
        Engine::DeviceClock::StartAt(now + static_cast<int64_t>(laterSeconds * 1'000'000));
        app = std::make_unique<Engine::Application>();
        app->SetClock(std::make_unique<Engine::DeviceClockFollower>());
        Engine::PhysicsWorld::Install(*app);
        Engine::Resources::RegisterContentScenes(app->Scenes());
    }

    void Frame() {
        Engine::HttpClient::Shared().WaitUntilAllFinished(TestSupport::kHangLimit);
        app->Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Steps until `done` holds; false when `limitSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 60) {
        for (int i = 0, n = static_cast<int>(limitSeconds * 60); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    double Now() const { return app->GetTime().Now(); }

    std::string CurrentScene() const {
        Vantor::BaseScene* scene = Vantor::SceneController::Instance().CurScene();
        return scene ? scene->SceneName() : std::string();
    }
    QelStatus KitStatus() const { return Qel::QelSdk::qelStatus; }

    // The first scene of the game; its start-up switches the platform log
    // off, which the test turns on again to read the lines.
    void LoadLoading() {
        LoadScene("PPLoading");
        Engine::Log::SetEnabled(true);
    }
    // The game from its first scene, the loading screen, until the game scene runs.
    bool StartFromLoading(double limitSeconds = 60) {
        LoadLoading();
        const bool started = RunUntil([this] { return CurrentScene() == "GameScene"; }, limitSeconds);
        // The scene's components start in the next frame.
        Frames(2);
        // The game scene's start-up switched it off again.
        Engine::Log::SetEnabled(true);
        return started;
    }

    // The open panel with the component P (one that is not closing), or nullptr.
    template <class P>
    static P* OpenPanel() {
        for (Vantor::IUIPanelBehaviour* p : Vantor::UIManager::Instance().GetAllPanelList()) {
            auto* panel = dynamic_cast<Vantor::UIPanelBehaviour*>(p);
            if (!panel || panel->IsClosing()) continue;
            if (auto* found = p->PanelObject().GetComponent<P>()) return found;
        }
        return nullptr;
    }
    // Taps the object as a player would; fails the test when something covers it.
    void Tap(Engine::Entity* target) {
        ASSERT_NE(target, nullptr);
        Engine::EventSystem* es = Engine::EventSystem::Current();
        std::optional<Engine::Vec2> point = Engine::EventSystem::ScreenPointOf(*target);
        ASSERT_TRUE(point) << target->Path() << " is not on screen";
        Engine::Entity* top = es->Raycast(*point).entity;
        bool onTop = false;
        for (Engine::Entity* e = top; e; e = e->Parent()) onTop |= e == target;
        ASSERT_TRUE(onTop) << target->Path() << " is covered by " << (top ? top->Path() : "nothing");
        es->Tap(*point);
        Frame();
    }
    // Lets the shown video run to its end and closes it.
    void WatchVideo() {
        ASSERT_TRUE(RunUntil([] { return Engine::AdMediation::Shared().ShowingFormat().has_value(); }, 2));
        ASSERT_TRUE(RunUntil([] { return Engine::AdMediation::Shared().ShownVideoFinished(); }, 3));
        Tap(Engine::AdOverlay::CloseButton());
    }

    int LinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }

    TestSupport::ContentFolder serverData;
    TestSupport::RewardServerForTests rewardServer{serverData.Path(), kSecret};
    RewardServer::RewardHttpServer* server = nullptr;
};

}  // namespace RewardTest
