// The analytics upload against the real reward server on a loopback port
// (its track endpoint refuses a body whose length differs from
// "x-log-bodyrawsize" or that is not {"__logs__": [maps of texts]}): batches,
// their timing and what arrives in the server's store, the queue's cap with
// the network off, the retry manager against a server that is down and then
// up, and the China endpoint. The request headers the server does not keep
// are checked on a plain loopback server.

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "LoopbackRewardServer.h"
#include "PlexaKitTestSupport.h"
#include "ads/StaticInfo.h"
#include "kits/plexa/HttpRetryManager.h"
#include "support/LoopbackServer.h"

using namespace PlexaTest;
using Plexa::PlexaKitAnalytics;

namespace {

class Host : public Engine::Component {};

class PlexaKitAnalyticsThreads : public KitFixture {
protected:
    PlexaKitAnalyticsThreads()
        : host(Engine::Entity::Create("host")->AddComponent<Host>()),
          info(std::make_unique<Plexa::StaticInfo>("ClawMiner", "1700000000000-1111111111111111111")),
          analytics(*host, [this] { return info.get(); }) {
        analytics.postUrl = server.TrackUrl();
        analytics.chnPostUrl = chnServer.TrackUrl();
    }
    // A frame of the game: the kit ticks the upload every frame.
    void Tick() {
        Frame();
        analytics.UpdateSend(1.0f / 60);
    }
    void Queue(int n, const std::string& prefix = "e") {
        for (int i = 0; i < n; ++i) analytics.AddLog(Plexa::PlexaKitLogItem::Create(prefix + std::to_string(i), {}));
    }
    // Lines that are exactly `text`.
    size_t LinesEqual(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : log->Lines()) n += line.text == text;
        return n;
    }

    Host* host;
    std::unique_ptr<Plexa::StaticInfo> info;
    LoopbackRewardServer server{data / "server"};
    LoopbackRewardServer chnServer{data / "server-chn"};
    PlexaKitAnalytics analytics;
};

TEST_F(PlexaKitAnalyticsThreads, BatchesOfAHundredLeaveFiveSecondsApartAndArrive) {
    Queue(250);
    std::vector<std::pair<int64_t, size_t>> sends;  // frame, records taken
    size_t queued = analytics.queues.size();
    while (analytics.Sent() < 250 && FrameNo() < 60 * 30) {
        Tick();
        if (analytics.queues.size() != queued) {
            sends.emplace_back(FrameNo(), queued - analytics.queues.size());
            queued = analytics.queues.size();
        }
    }
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[0].second, 100u);
    EXPECT_EQ(sends[1].second, 100u);
    EXPECT_EQ(sends[2].second, 50u);
    EXPECT_NEAR(sends[0].first, 3 * 60, 2);
    EXPECT_NEAR(sends[1].first - sends[0].first, 5 * 60, 2);
    EXPECT_NEAR(sends[2].first - sends[1].first, 5 * 60, 2);
    EXPECT_EQ(analytics.Sent(), 250u);
    EXPECT_EQ(analytics.Dropped(), 0u);
    EXPECT_EQ(LinesEqual("send log success"), 3u);

    // Every record is in the server's store, in queue order, with the device record.
    EXPECT_EQ(server.Count(), 250);
    const std::vector<nlohmann::json> logs = server.Logs();
    ASSERT_EQ(logs.size(), 250u);
    const nlohmann::json& first = logs[0];
    EXPECT_EQ(first["ev"], "e0");
    EXPECT_EQ(first["value"], "{}");
    EXPECT_EQ(first["clientTs"], "1700000000");
    EXPECT_EQ(first["gameName"], "ClawMiner");
    EXPECT_EQ(first["platform"], "android");
    EXPECT_EQ(first["package"], "com.clawminer.game");
    EXPECT_EQ(first["deviceId"], info->deviceid);
    EXPECT_EQ(first["sessionId"], info->sessionId);
    EXPECT_EQ(first["idfa"], info->idfa);
    EXPECT_EQ(first["attrid"], "1700000000000-1111111111111111111");
    EXPECT_EQ(first["appVersion"], info->appVersion);
    // Empty fields of the record are left out.
    EXPECT_FALSE(first.contains("androidId"));
    EXPECT_FALSE(first.contains("uid"));
    EXPECT_FALSE(first.contains("idfv"));
    for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]["ev"], "e" + std::to_string(i));
    EXPECT_EQ(std::stoi(logs[249]["logIndex"].get<std::string>()) - std::stoi(first["logIndex"].get<std::string>()),
              249);
}

TEST_F(PlexaKitAnalyticsThreads, OfflineTheQueueKeepsAThousand) {
    Engine::Device::SetNetworkEnabled(false);
    Queue(1000);
    EXPECT_FALSE(analytics.AddLog(Plexa::PlexaKitLogItem::Create("one too many", {})));
    EXPECT_EQ(analytics.queues.size(), 1000u);
    EXPECT_EQ(analytics.Dropped(), 1u);
    for (int i = 0; i < 60 * 12; ++i) Tick();
    EXPECT_EQ(server.Count(), 0);
    EXPECT_EQ(analytics.queues.size(), 1000u);
    EXPECT_EQ(analytics.queues.back().EventName(), "e999");

    Engine::Device::SetNetworkEnabled(true);
    for (int i = 0; i < 60 * 6; ++i) Tick();
    EXPECT_EQ(analytics.Sent(), 100u);
    EXPECT_EQ(server.Count(), 100);
}

TEST_F(PlexaKitAnalyticsThreads, RetriesWhileTheServerIsDownThenDrops) {
    struct Case {
        const char* name;
        bool listening;  // down: answers 503 (not ready) / nothing listens
        int upAfter;     // failed attempts before it is up again
        size_t sent, dropped;
        const char* reason;  // of each failure
    };
    const Case cases[] = {
        // Back before the retries run out: the batch gets through.
        {"not listening, up after two attempts", false, 2, 10, 0, "Couldn't connect to server"},
        // Down for the first attempt and all three retries: dropped.
        {"answering 503 throughout", true, 4, 0, 10, "HTTP 503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        const int64_t stored = server.Count();
        const size_t sentBefore = analytics.Sent(), droppedBefore = analytics.Dropped();
        if (c.listening) {
            server.Start(false);
        } else {
            server.Stop();
        }
        analytics.sendCoolDown = -1;
        Queue(10, c.name);
        std::vector<int64_t> failures;  // frames a failed attempt came back
        while (FrameNo() < 60 * 60 * 2 && analytics.Sent() + analytics.Dropped() < sentBefore + droppedBefore + 10) {
            Tick();
            const size_t n = LinesEqual("zo: http request failed");
            if (n > failures.size()) failures.push_back(FrameNo());
            if (static_cast<int>(n) == c.upAfter && failures.size() == n && failures.back() == FrameNo()) server.Start();
        }
        server.Start();
        EXPECT_EQ(analytics.Sent() - sentBefore, c.sent);
        EXPECT_EQ(analytics.Dropped() - droppedBefore, c.dropped);
        EXPECT_EQ(server.Count() - stored, static_cast<int64_t>(c.sent));
        ASSERT_EQ(failures.size(), static_cast<size_t>(c.upAfter));
        for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], 5 * 60, 2);
        EXPECT_EQ(LinesEqual("send log fail"), c.dropped ? 1u : 0u);
        EXPECT_EQ(LinesEqual("send log success"), c.sent ? 1u : 0u);
        size_t reasons = 0;
        for (const auto& line : log->Lines()) {
            reasons += line.text.rfind("zo:", 0) == 0 && line.text.find(c.reason) != std::string::npos;
        }
        EXPECT_EQ(reasons, static_cast<size_t>(c.upAfter));
        EXPECT_EQ(analytics.InFlight(), 0u);
    }
    // Up again, the next records arrive; the dropped batch never does.
    const int64_t stored = server.Count();
    Queue(5, "after");
    for (int i = 0; i < 60 * 6 && server.Count() < stored + 5; ++i) Tick();
    EXPECT_EQ(server.Count(), stored + 5);
    EXPECT_EQ(server.Logs().size(), 15u);
}

TEST_F(PlexaKitAnalyticsThreads, RetryManagerReportsTheLastFailure) {
    Plexa::HttpBean bean;
    bean.method = Plexa::HttpMethod::POSTJSON;
    bean.url = "http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/track";
    bean.rawbody = "{}";
    std::optional<std::pair<int, std::string>> failed;
    auto manager = Plexa::HttpRetryManager::Create(
        *host, bean, 3, 5, [](const std::string&) { ADD_FAILURE() << "no server listens"; },
        [&](int code, const std::string& message) { failed.emplace(code, message); });
    manager->Start();
    for (int i = 0; i < 60 * 16 && !failed; ++i) Frame();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->first, -1);
    EXPECT_EQ(failed->second.rfind("retry time is limited 0 ", 0), 0u) << failed->second;
    EXPECT_GT(failed->second.size(), std::string("retry time is limited 0 ").size());
    EXPECT_EQ(manager->Attempts(), 4);
}

TEST_F(PlexaKitAnalyticsThreads, ChnSendsToTheChinaEndpoint) {
    analytics.UseChn(true);
    analytics.sendCoolDown = -1;
    Queue(3);
    for (int i = 0; i < 5 && analytics.Sent() < 3; ++i) Tick();
    EXPECT_EQ(chnServer.Count(), 3);
    EXPECT_EQ(server.Count(), 0);
}

// What the server checks but does not keep: the log service's headers and
// the content type.
TEST_F(PlexaKitAnalyticsThreads, TheUploadCarriesTheLogServiceHeaders) {
    TestSupport::LoopbackServer peer;
    std::mutex mutex;
    std::optional<httplib::Request> seen;
    peer.Routes().Post(PlexaKitAnalytics::kTrackPath, [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        seen = req;
        res.set_content(R"({"count": 2})", "application/json");
    });
    peer.Start();
    analytics.postUrl = peer.Url(PlexaKitAnalytics::kTrackPath);
    analytics.sendCoolDown = -1;
    Queue(2);
    for (int i = 0; i < 5 && analytics.Sent() < 2; ++i) Tick();
    std::lock_guard lock(mutex);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->get_header_value("x-log-apiversion"), "0.6.0");
    EXPECT_EQ(seen->get_header_value("x-log-bodyrawsize"), std::to_string(seen->body.size()));
    EXPECT_EQ(seen->get_header_value("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(nlohmann::json::parse(seen->body)["__logs__"].size(), 2u);
}

}  // namespace
