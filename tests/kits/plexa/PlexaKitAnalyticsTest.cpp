// The analytics upload against a loopback server that speaks the track
// endpoint's format (POST, {"__logs__": [maps of texts]}, 400 when the body's
// length differs from "x-log-bodyrawsize"): batches and their timing, the
// queue's cap with the network off, the retry manager against a server that
// is down and then up, and the China endpoint.

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "PlexaKitTestSupport.h"
#include "ads/StaticInfo.h"
#include "kits/plexa/HttpRetryManager.h"
#include "support/LoopbackServer.h"

using namespace PlexaTest;
using Plexa::PlexaKitAnalytics;

namespace {

class Host : public Engine::Component {};

// The reward server's track endpoint as far as the upload needs it.
class TrackServer {
public:
    struct Batch {
        std::string path;
        std::string apiVersion;
        std::string contentType;
        nlohmann::json logs;
    };

    TrackServer() {
        for (const char* path : {PlexaKitAnalytics::kTrackPath, "/chn/logstores/sdklog/track"}) {
            server.Routes().Post(path, [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        }
        server.Start();
    }
    std::string Url(const std::string& prefix = "") const { return server.Url(prefix + PlexaKitAnalytics::kTrackPath); }

    void FailNext(int n) {
        std::lock_guard lock(mutex);
        failuresLeft = n;
    }
    std::vector<Batch> Batches() {
        std::lock_guard lock(mutex);
        return batches;
    }
    int Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        ++requests;
        if (failuresLeft > 0) {
            --failuresLeft;
            res.status = 503;
            return;
        }
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        bool shaped = body.is_object() && body.contains("__logs__") && body["__logs__"].is_array();
        if (shaped) {
            for (const auto& map : body["__logs__"]) {
                shaped = shaped && map.is_object();
                for (const auto& [k, v] : map.items()) shaped = shaped && v.is_string();
            }
        }
        if (!shaped || req.get_header_value("x-log-bodyrawsize") != std::to_string(req.body.size())) {
            res.status = 400;
            return;
        }
        batches.push_back({req.path, req.get_header_value("x-log-apiversion"), req.get_header_value("Content-Type"),
                           body["__logs__"]});
        res.set_content(nlohmann::json{{"count", body["__logs__"].size()}}.dump(), "application/json");
    }

    TestSupport::LoopbackServer server;
    std::mutex mutex;
    std::vector<Batch> batches;
    int failuresLeft = 0;
    int requests = 0;
};

class PlexaKitAnalyticsThreads : public KitFixture {
protected:
    PlexaKitAnalyticsThreads()
        : host(Engine::Entity::Create("host")->AddComponent<Host>()),
          info(std::make_unique<Plexa::StaticInfo>("ClawMiner", "1700000000000-1111111111111111111")),
          analytics(*host, [this] { return info.get(); }) {
        analytics.postUrl = track.Url();
        analytics.chnPostUrl = track.Url("/chn");
    }
    // A frame of the game: the kit ticks the upload every frame.
    void Tick() {
        Frame();
        analytics.UpdateSend(1.0f / 60);
    }
    void Queue(int n) {
        for (int i = 0; i < n; ++i) analytics.AddLog(Plexa::PlexaKitLogItem::Create("e" + std::to_string(i), {}));
    }

    Host* host;
    std::unique_ptr<Plexa::StaticInfo> info;
    TrackServer track;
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
    EXPECT_EQ(LinesWith("send log success"), 3u);

    const auto batches = track.Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].apiVersion, "0.6.0");
    EXPECT_EQ(batches[0].contentType, "application/json;charset=utf-8");
    ASSERT_EQ(batches[0].logs.size(), 100u);
    const nlohmann::json& first = batches[0].logs[0];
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
    EXPECT_EQ(batches[2].logs.back()["ev"], "e249");
}

TEST_F(PlexaKitAnalyticsThreads, OfflineTheQueueKeepsAThousand) {
    Engine::Device::SetNetworkEnabled(false);
    Queue(1000);
    EXPECT_FALSE(analytics.AddLog(Plexa::PlexaKitLogItem::Create("one too many", {})));
    EXPECT_EQ(analytics.queues.size(), 1000u);
    EXPECT_EQ(analytics.Dropped(), 1u);
    for (int i = 0; i < 60 * 12; ++i) Tick();
    EXPECT_EQ(track.Requests(), 0);
    EXPECT_EQ(analytics.queues.size(), 1000u);
    EXPECT_EQ(analytics.queues.back().EventName(), "e999");

    Engine::Device::SetNetworkEnabled(true);
    for (int i = 0; i < 60 * 6; ++i) Tick();
    EXPECT_EQ(analytics.Sent(), 100u);
}

TEST_F(PlexaKitAnalyticsThreads, RetriesWhileTheServerIsDownThenDrops) {
    struct Case {
        int failures;
        size_t sent, dropped;
        int requests;
    };
    // Down for two attempts: the third gets through. Down for four: dropped.
    for (const Case c : {Case{2, 10, 0, 3}, Case{4, 0, 10, 4}}) {
        SCOPED_TRACE(c.failures);
        ClearLog();
        const int before = track.Requests();
        const size_t sentBefore = analytics.Sent(), droppedBefore = analytics.Dropped();
        track.FailNext(c.failures);
        analytics.sendCoolDown = -1;
        Queue(10);
        std::vector<int64_t> attempts;
        int seen = before;
        for (int i = 0; i < 60 * 22 && analytics.Sent() + analytics.Dropped() < sentBefore + droppedBefore + 10; ++i) {
            Tick();
            if (track.Requests() > seen) {
                seen = track.Requests();
                attempts.push_back(FrameNo());
            }
        }
        track.FailNext(0);
        EXPECT_EQ(analytics.Sent() - sentBefore, c.sent);
        EXPECT_EQ(analytics.Dropped() - droppedBefore, c.dropped);
        EXPECT_EQ(track.Requests() - before, c.requests);
        for (size_t i = 1; i < attempts.size(); ++i) EXPECT_NEAR(attempts[i] - attempts[i - 1], 5 * 60, 2);
        EXPECT_EQ(LinesWith("send log fail"), c.dropped ? 1u : 0u);
        EXPECT_EQ(LinesWith("zo: http request failed"), static_cast<size_t>(std::min(c.failures, 4)));
        EXPECT_EQ(LinesWith("zo:HTTP 503"), static_cast<size_t>(std::min(c.failures, 4)));
        EXPECT_EQ(analytics.InFlight(), 0u);
    }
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
    const auto batches = track.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].path, "/chn/logstores/sdklog/track");
}

}  // namespace
