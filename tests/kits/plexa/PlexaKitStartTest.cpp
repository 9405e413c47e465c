// The ads kit's start: the configuration file and its failure path, the
// hook, the log lines, the device record, "game_start", the heartbeat
// schedule, one kit kept across scene loads, and Log from other threads.

#include <gtest/gtest.h>

#include <thread>

#include "PlexaKitTestSupport.h"
#include "ads/PlexaKitEvent.h"
#include "kits/plexa/PlexaKitHeartbeat.h"

using namespace PlexaTest;
using Plexa::PlexaKit;

namespace {

// Keeps only the text of each captured line, so a test can compare the whole log with a list; a
// missing, extra or reordered line then fails.
std::vector<std::string> Texts(const std::vector<Engine::Testing::LogCapture::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

// Adds nothing to KitFixture; it gives these tests a suite name of their own. They differ in how
// the kit is brought up: StartKit for a kit that is running, MakeKit where the configuration or
// the hook is the thing tested.
class PlexaKitStartThreads : public KitFixture {};

TEST_F(PlexaKitStartThreads, ConfigurationStartsEverythingAndLogsWithoutKeys) {
    PlexaKit* kit = StartKit();
    ASSERT_TRUE(kit->hasInit);
    ASSERT_TRUE(kit->config);
    EXPECT_EQ(kit->config->rewardPlacementId, "rw_unit");
    EXPECT_EQ(kit->config->bannerWidth, 320);
    // The configuration as the kit logs it, expected in two lines below. The order of the fields
    // counts, and so does the spelling of their names.
    const std::string configText =
        R"({"gameName":"ClawMiner","ryChannel":"","appleid":"","toponAppid":"","rewardPlacementId":"rw_unit",)"
        R"("interstitialPlacementId":"in_unit","bannePlacementId":"bn_unit","bannerWidth":320,"bannerHeight":50,)"
        R"("chn":false,"adtag":"tag-1","debug":false})";
    // The order is the start's own: configuration, callback, mediation, the first loads, and last
    // the attribution's answer. The banner loads too, but has no line here.
    const std::vector<std::string> expected{
        "PlexaKit load config success from file " + configText,
        "config load finish and callback",
        "init sdk with v0.3.2 max v3-max-v20210629 " + configText,
        "add InternalObject auto",
        "init the MAX sdk success",
        "[reward]try to load reward rw_unit",
        "[inter]try to load inter in_unit",
        "init the max sdk and setup finish",
        R"(callback {"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})",
    };
    EXPECT_EQ(Texts(log->Lines()), expected);
    for (const auto& line : log->Lines()) {
        // Does not depend on the list above: should the expected lines be changed, a text with
        // "secret" in it still fails here, and the line is printed.
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }

    const Plexa::StaticInfo* info = kit->GetStaticInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gameName, "ClawMiner");
    EXPECT_EQ(info->attrid, Engine::Attribution::Shared().DeviceId());

    const auto starts = Queued("game_start");
    ASSERT_EQ(starts.size(), 1u);
    const Plexa::PlexaKitParams params = starts[0].Params();
    const std::vector<std::pair<std::string, std::string>> expectedParams{
        {"model", info->model},      {"band", ""},
        {"version", "v0.3.2"},       {"debug", "False"},
        {"attr_name", "ClawTrack"},  {"attr_version", "6.3.2"},
        {"ad_mediation_type", "max"}, {"ad_mediation_version", "v3-max-v20210629"},
        {"channel", "Organic"},      {"adtag", "tag-1"},
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Turned into a vector of pairs so that the order of the parameters is compared along with
    // their values.
    EXPECT_EQ(Pairs(params.begin(), params.end()), expectedParams);
    EXPECT_EQ(starts[0].data.at("clientTs"), "1700000000");
    // Loads of the three units came back, each reported.
    EXPECT_EQ(Queued("ad_load").size(), 3u);
    EXPECT_EQ(Queued("attr_on").size(), 1u);
    EXPECT_TRUE(Adapter().HasReward());
    EXPECT_TRUE(Adapter().HasInterstitial());
    EXPECT_EQ(Adapter().GetLoadingStatusSummary().at("reward"), "SUCCESS");
}

TEST_F(PlexaKitStartThreads, UnusableConfigurationTakesTheFailurePath) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
    };
    // From no file at all to well-formed JSON with a value that cannot be used: 1e12 is beyond a
    // 32-bit integer, and 320.5 is not a whole number. One bad field rejects the whole
    // configuration.
    const Case cases[] = {
        {"missing", nullptr},          {"empty", ""},
        {"malformed", R"({"gameName": )"}, {"not an object", "[1, 2]"},
        {"wrong type", R"({"gameName": "ClawMiner", "chn": "yes"})"},
        {"number too large", R"({"bannerWidth": 1e12})"},
        {"number far too large", R"({"bannerHeight": -1e300})"},
        {"fraction", R"({"bannerWidth": 320.5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh application and an empty log, so neither a kit nor a line of the
        // case before can satisfy the checks.
        NewApplication();
        ClearLog();
        // Removes the file of the case before; without this, the case with no file could read an
        // old one.
        Engine::Files::Delete(streaming / Plexa::PlexaKitConfig::fileName);
        if (c.file) WriteConfig(c.file);
        PlexaKit* kit = MakeKit();
        RunFor(1);
        // The full log of a failed start: it ends after three lines, with no mediation set up and
        // no load asked for.
        EXPECT_EQ(Texts(log->Lines()), (std::vector<std::string>{"PlexaKit fail to read config file",
                                                                 "config load finish and callback",
                                                                 "PlexaKit fail to get any config from file or code"}));
        EXPECT_FALSE(kit->hasInit);
        EXPECT_EQ(kit->GetStaticInfo(), nullptr);
        EXPECT_TRUE(Queued("game_start").empty());
        // The adapter can still be asked after a failed start, and answers that there is no ad.
        EXPECT_FALSE(Adapter().HasReward());
    }
}

TEST_F(PlexaKitStartThreads, HookMayReplaceTheConfigurationAndChnSwitchesTheEndpoint) {
    std::vector<bool> hookGot;
    Plexa::PlexaKitConfig::configLoader = [&](std::optional<Plexa::PlexaKitConfig> from) {
        // Notes whether the file gave a configuration. The list also shows how often the hook ran:
        // once, with nothing, as there is no file.
        hookGot.push_back(from.has_value());
        // Without a file the hook starts from a default configuration, so the two fields set below
        // are enough to start the kit.
        Plexa::PlexaKitConfig c = from.value_or(Plexa::PlexaKitConfig{});
        c.gameName = "FromCode";
        c.chn = true;
        return std::optional(c);
    };
    // Set before the kit is made. Names under .invalid never resolve, so no upload can reach a
    // real host.
    Plexa::PlexaKitAnalytics::SetDefaultUrls("http://global.invalid/t", "http://chn.invalid/t");
    PlexaKit* kit = MakeKit();  // no file at all
    RunFor(0.5);
    EXPECT_EQ(hookGot, std::vector<bool>{false});
    ASSERT_TRUE(kit->hasInit);
    EXPECT_EQ(kit->GetStaticInfo()->gameName, "FromCode");
    // The second default address is in use, so `chn` set by the hook counts as much as it would
    // from the file.
    EXPECT_EQ(Analytics().UploadUrl(), "http://chn.invalid/t");
    EXPECT_EQ(LinesWith("PlexaKit run config loader"), 1u);
    EXPECT_EQ(LinesWith("set to upload log to chn"), 1u);
    // No keys: the mediation service stays down and the attribution says why.
    EXPECT_EQ(LinesWith("find error! no appsflyer key has set"), 1u);
    EXPECT_FALSE(Engine::AdMediation::Shared().IsInitialized());
}

TEST_F(PlexaKitStartThreads, HeartbeatWaitsDoubleUpToFiveMinutes) {
    StartKit();
    std::vector<int> passTimes;
    auto take = [&] {
        for (const auto& beat : Queued("heartbeat")) passTimes.push_back(std::stoi(beat.Params().at("passTime")));
        // Keeps the queue from filling over the long run.
        Analytics().queues.clear();
    };
    // Collects the beat at 0 s, which StartKit has already queued, before the loop starts.
    take();
    while (passTimes.empty() || passTimes.back() < 1230) {
        app->Step();
        // Any record triggers this, not only a beat. Clearing the queue after reading also keeps a
        // beat from being counted twice.
        if (!Analytics().queues.empty()) take();
    }
    // The waits between these times are 10, 20, 40, 80, 160 and 320 s, then 300 s each: the
    // doubling passes five minutes once, and from then on the wait stays at 300.
    EXPECT_EQ(passTimes, (std::vector<int>{0, 10, 30, 70, 150, 310, 630, 930, 1230}));
    EXPECT_EQ(Plexa::PlexaKit::instance->Heartbeat().nextInterval, 300);
}

// Records, the session and the heartbeat read the device clock: an hour
// skipped (the phone left alone) shows in "clientTs" and "passTime".
TEST_F(PlexaKitStartThreads, RecordsAndHeartbeatReadTheDeviceClock) {
    PlexaKit* kit = StartKit();
    // rfind with position 0 tests for a prefix: the session id starts with the device id and the
    // start time in seconds. What follows is left open.
    EXPECT_EQ(kit->GetStaticInfo()->sessionId.rfind(kit->GetStaticInfo()->deviceid + "_1700000000_", 0), 0u)
        << kit->GetStaticInfo()->sessionId;
    // Removes the beat at 0 s, so the loop below stops at the next one.
    Analytics().queues.clear();
    Engine::DeviceClock::Skip(3600);
    while (Queued("heartbeat").empty()) Frame();
    const Plexa::PlexaKitLogItem beat = Queued("heartbeat")[0];
    // The skipped 3600 s plus the 10 s wait. The skip does not bring the beat forward, or this
    // would read 3600.
    EXPECT_EQ(beat.Params().at("passTime"), "3610");
    EXPECT_EQ(beat.data.at("clientTs"), "1700003610");
}

TEST_F(PlexaKitStartThreads, OneKitKeptAcrossSceneLoads) {
    // The next scene is empty, so a kit found after the load can only be the one kept from before.
    app->Scenes().Register("Next", [](Engine::Scene&) {});
    PlexaKit* kit = StartKit();
    Engine::Entity* second = Engine::Entity::Create("PlexaKit");
    // A second kit under the same name must not take over `instance`.
    second->AddComponent<PlexaKit>();
    Frame();
    EXPECT_EQ(PlexaKit::instance, kit);
    ASSERT_TRUE(app->Scenes().LoadNow("Next"));
    Frames(2);
    EXPECT_EQ(PlexaKit::instance, kit);
    EXPECT_EQ(Engine::Entity::Find("PlexaKit"), &kit->GetEntity());
    const auto before = Queued("heartbeat").size();
    RunFor(20.5);  // the heartbeat's routine still runs on the kept object
    // Beats fall at 0, 10 and 30 s, so a run of 20.5 s from just after the start holds only the
    // one at 10 s. A second kit still running would add its own.
    EXPECT_EQ(Queued("heartbeat").size(), before + 1);
}

TEST_F(PlexaKitStartThreads, LogFromOtherThreadsReachesTheQueueOnTheMainThread) {
    StartKit();
    const size_t before = Analytics().queues.size();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) PlexaKit::Log("worker", {{"t", std::to_string(t)}});
        });
    }
    // All 200 calls have returned before the queue is looked at, so the unchanged size is not a
    // matter of timing.
    for (auto& w : workers) w.join();
    EXPECT_EQ(Analytics().queues.size(), before);  // handed over, not yet queued
    Frame();
    const auto logged = Queued("worker");
    ASSERT_EQ(logged.size(), 200u);
    std::vector<int> indexes;
    for (const auto& item : logged) indexes.push_back(std::stoi(item.data.at("logIndex")));
    // The threads' records may arrive in any order, so the numbers are sorted before neighbours
    // are compared.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end());  // no number twice
    // With 200 different numbers, a span of 199 means there are no gaps: 12 to 211, for example.
    EXPECT_EQ(indexes.back() - indexes.front(), 199);
}

}  // namespace
