#pragma once
// The cash-reward kit on the real parts: a temporary data folder with the
// real preferences store, a fresh Application on the fixed clock that also
// drives the device clock, the kit's log captured, and (for the exchange
// tests) the real reward server on a loopback port with its own folder.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/settings/ServiceSettings.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageTestSupport.h"
#include "kits/qel/IQelEventLog.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelSdk.h"
#include "server/RewardHttpServer.h"
#include "support/LoopbackServer.h"
#include "support/RewardServerForTests.h"
#include "support/HangLimit.h"

namespace QelTest {

inline const std::string kSecret = "Qk3vNs8LwR2pTz6Y";
// 2024-05-01 08:00:00 UTC.
constexpr int64_t kStartSeconds = 1714550400 + 8 * 3600;

// The kit's analytics events as the ads kit would receive them.
class EventRecorder : public Qel::IQelEventLog {
public:
    struct Event {
        std::string name;
        Qel::QelEventParams params;
    };
    std::vector<Event> events;
    void LogEvent(const std::string& name, const Qel::QelEventParams& params) override {
        events.push_back({name, params});
    }
};

class QelFixture : public ::testing::Test {
protected:
    QelFixture() {
        Engine::DataFolder::Set(data.Path().string());
        Engine::Prefs::CloseShared();
        Engine::DeviceClock::StartAt(kStartSeconds * 1'000'000);
        Engine::Random::Seed(7);
        Qel::QelSdk::SetEventLog(events);
        NewApp();
    }
    ~QelFixture() override {
        app.reset();
        StopServer();
        Qel::QelSdk::SetEventLog(nullptr);
        Vantor::ServiceSettings::Use({});
        Engine::Prefs::CloseShared();
        Engine::DeviceClock::UseRealTime();
        Engine::DataFolder::Reset();
    }

    // A new run of the app: the old one's objects go, the store is read
    // again from disk, and the device clock goes on from where it stood
    // plus `laterSeconds`.
    void Restart(double laterSeconds = 0) {
        const int64_t now = Engine::DeviceClock::NowMicros();
        app.reset();
        Engine::Prefs::CloseShared();
        Engine::DeviceClock::StartAt(now + static_cast<int64_t>(laterSeconds * 1'000'000));
        NewApp();
    }

    // The real reward server in a folder of its own, the kit pointed at it.
    void StartServer() {
        rewardServer.Start();
        server = rewardServer.Get();
    }
    void StopServer() {
        rewardServer.Stop();
        server = nullptr;
    }
    // The kit pointed at a loopback port where nothing listens.
    void UseServerDown() { rewardServer.UseServerDown(); }

    // The kit's object, as the template makes it.
    Qel::QelSdk* MakeKit() {
        Engine::Entity* e = Engine::Entity::Create("QelSdk");
        return e->AddComponent<Qel::QelSdk>();
    }
    static Qel::InitInfo Info(const std::string& deviceId = "device-0001-abcdef") {
        return {"clawminer", "android", "idfa-0001-abcdef", "1.0.0", deviceId, "organic", "com.clawminer.game"};
    }

    // One frame; before it, waits for answers on their way, so each one is
    // delivered in the frame after its request.
    void Frame() {
        Engine::HttpClient::Shared().WaitUntilAllFinished(TestSupport::kHangLimit);
        app->Step();
    }
    void RunFor(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
    }
    // Steps until `done` holds; false when `limitSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 60) {
        for (int i = 0, n = static_cast<int>(limitSeconds * 60); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    double Now() const { return app->GetTime().Now(); }

    // Starts the kit and steps until it has answered.
    Qel::QelSdk* OpenKit(std::optional<bool>* answered = nullptr) {
        Qel::QelSdk* kit = MakeKit();
        auto result = std::make_shared<std::optional<bool>>();
        Qel::QelApi::Init(
            Info(), [result](const Qel::QelConfig&) { *result = true; },
            [result](const std::string&) { *result = false; });
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }, 40));
        if (answered) *answered = *result;
        return kit;
    }

    std::vector<std::string> LinesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& line : log->Lines()) {
            if (line.text.find(part) != std::string::npos) out.push_back(line.text);
        }
        return out;
    }
    void ClearLog() {
        log.reset();
        log.emplace();
    }

    Engine::Testing::TempFolder data;
    Engine::Testing::TempFolder serverData;
    TestSupport::RewardServerForTests rewardServer{serverData.Path(), kSecret};
    std::optional<Engine::Testing::LogCapture> log{std::in_place};
    std::shared_ptr<EventRecorder> events = std::make_shared<EventRecorder>();
    RewardServer::RewardHttpServer* server = nullptr;
    std::unique_ptr<Engine::Application> app;

private:
    void NewApp() {
        app = std::make_unique<Engine::Application>();
        app->SetClock(std::make_unique<Engine::DeviceClockFollower>());
    }
};

}  // namespace QelTest
