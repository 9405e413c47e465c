#pragma once
// A fresh Application with the ads kit on the real stand-ins (fixed clock,
// seeded fills), its configuration file in a temporary streaming-asset
// folder, a temporary data folder, and listeners that note what the game
// would hear.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/PlexaKitLogItem.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"
#include "engine/net/HttpClient.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Attribution.h"
#include "engine/services/Device.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "kits/plexa/MaxAdapter.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "kits/plexa/PlexaKitListeners.h"
#include "support/HangLimit.h"

namespace PlexaTest {

// The configuration the game ships, with short placement ids of its own.
inline const char* kConfig = R"({"gameName": "ClawMiner", "androidAppsflyerkey": "attr-secret-1",
  "androidTopOnKey": "ads-secret-2", "androidToponRewardPlacementId": "rw_unit",
  "androidToponInterstitialPlacementId": "in_unit", "androidToponBannePlacementId": "bn_unit",
  "bannerWidth": 320, "bannerHeight": 50, "chn": false, "debug": false, "adtag": "tag-1"})";

// Where the device clock of the tests starts: 2023-11-14T22:13:20Z.
inline constexpr int64_t kStartMicros = 1'700'000'000'000'000;

// Notes every callback of the game's listeners as one line.
class GameListener : public Plexa::PlexaKitRewardedVideoListener, public Plexa::PlexaKitInterstitialAdListener {
public:
    std::vector<std::string> heard;

    void onRewardedVideoAdPlayStart(const std::string& unit, const Plexa::CallbackInfo* info) override {
        heard.push_back("start " + unit + (info ? " info" : ""));
    }
    void onRewardedVideoAdPlayFail(const std::string& unit, const std::string& code, const std::string& msg) override {
        heard.push_back("fail " + unit + " " + code + " '" + msg + "'");
    }
    void onRewardedVideoAdPlayClosed(const std::string& unit, bool isReward, const Plexa::CallbackInfo*) override {
        heard.push_back("closed " + unit + (isReward ? " reward" : " no reward"));
    }
    void onRewardedVideoAdPlayClicked(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard.push_back("clicked " + unit);
    }
    void onInterstitialAdShow(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard.push_back("inter show " + unit);
    }
    void onInterstitialAdClose(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard.push_back("inter close " + unit);
    }
    void onInterstitialAdClick(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard.push_back("inter click " + unit);
    }
};

class KitFixture : public ::testing::Test {
protected:
    KitFixture() {
        Engine::RegisterUiComponents();
        Engine::DataFolder::Set(data.Path().string());
        Engine::ContentPaths::SetStreamingAssetsDir(streaming.Path());
        // The device clock of a headless run: it starts at a known instant and
        // moves with the fixed frame clock.
        Engine::DeviceClock::StartAt(kStartMicros);
        Engine::AdMediation& ads = Engine::AdMediation::Shared();
        ads.Reset();
        ads.Configure(Engine::AdSettings{});
        ads.Seed(1);
        ads.WaitForNotices(true);
        Engine::Attribution::Shared().Configure({});
        Plexa::PlexaKitAnalytics::SetDefaultUrls("", "");
        NewApplication();
    }
    ~KitFixture() override {
        app.reset();
        Engine::AdMediation::Shared().Reset();
        Engine::AdMediation::Shared().Configure(Engine::AdSettings{});
        Engine::Attribution::Shared().Configure({});
        Plexa::PlexaKitConfig::configLoader = nullptr;
        Plexa::PlexaKitConfig::configCallback = nullptr;
        Engine::DeviceClock::UseRealTime();
        Engine::Device::SetNetworkEnabled(true);
        Engine::ContentPaths::ResetOverrides();
        Engine::DataFolder::Reset();
    }

    // A fresh Application on the fixed clock that moves the device clock.
    void NewApplication() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        app->SetClock(std::make_unique<Engine::DeviceClockFollower>());
    }

    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(streaming / Plexa::PlexaKitConfig::fileName, std::string_view(text)));
    }

    // The kit on an object of the active scene, as the template makes it.
    Plexa::PlexaKit* MakeKit() {
        Engine::Entity* e = Engine::Entity::Create("PlexaKit");
        return e->AddComponent<Plexa::PlexaKit>();
    }
    // Makes the kit with `config` and steps until its ads have loaded.
    Plexa::PlexaKit* StartKit(const std::string& config = kConfig) {
        WriteConfig(config);
        Plexa::PlexaKit* kit = MakeKit();
        RunFor(1.2);
        return kit;
    }
    Plexa::MaxAdapter& Adapter() { return Plexa::PlexaKit::instance->Adapter(); }
    Plexa::PlexaKitAnalytics& Analytics() { return Plexa::PlexaKit::instance->Analytics(); }

    // One frame; before it, waits for every HTTP answer on its way, so each
    // is delivered in the frame after it was sent, however slow the machine.
    void Frame() {
        Engine::HttpClient& client = Engine::HttpClient::Shared();
        if (client.InFlight() > 0) client.WaitUntilAllFinished(TestSupport::kHangLimit);
        app->Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    int64_t FrameNo() const { return app->GetTime().Frame(); }

    // The queued records of one event.
    std::vector<Plexa::PlexaKitLogItem> Queued(const std::string& event) {
        std::vector<Plexa::PlexaKitLogItem> out;
        for (const auto& item : Analytics().queues) {
            if (item.EventName() == event) out.push_back(item);
        }
        return out;
    }
    size_t LinesWith(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : log->Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }
    // Starts the captured lines afresh.
    void ClearLog() {
        log.reset();
        log.emplace();
    }

    Engine::Testing::TempFolder data;
    Engine::Testing::TempFolder streaming;
    std::optional<Engine::Testing::LogCapture> log{std::in_place};
    std::unique_ptr<Engine::Application> app;
};

}  // namespace PlexaTest
