// The reward toolbox: the server clock against the real reward server and
// against answers it may get wrong, the server date on the scene's routine
// host, the kit files, the delayed call, the countdown text, the rectangle
// height and the shuffle; and the kit's events reaching the ads kit's queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>

#include "config/settings/ServiceSettings.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageTestSupport.h"
#include "framework/FrameworkTestSupport.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "reward/PPUtility.h"
#include "reward/QelPlexaEventLog.h"
#include "server/RewardHttpServer.h"
#include "support/LoopbackServer.h"
#include "support/HangLimit.h"

using Brisa::PPUtility;

namespace {

// The client endpoints and the reward server's settings both take this one value, so the two sides
// agree in the test that runs the real server.
const std::string kSecret = "Ut9gGk8WjE0bXw6Q";
constexpr int64_t kStartMicros = (1714550400LL + 8 * 3600) * 1'000'000;  // 2024-05-01 08:00 UTC

// Runs the toolbox on a device clock and frames that the test steps itself, with kit files read
// from a temporary folder. Coroutines move on as frames are stepped, so a test starts one, steps,
// and then looks at what its callback wrote down.
class PPUtilityThreads : public FrameworkTest::FrameworkFixture {
protected:
    PPUtilityThreads() {
        // The start is set before the app gets its follower clock, so the first frame already
        // counts from this fixed time.
        Engine::DeviceClock::StartAt(kStartMicros);
        app->SetClock(std::make_unique<Engine::DeviceClockFollower>());
        Engine::ContentPaths::SetStreamingAssetsDir(streaming.Path());
    }
    // Endpoints, content paths and the device clock are process-wide and outlive the fixture, so
    // each is put back here or the next test would inherit them.
    ~PPUtilityThreads() override {
        Vantor::ServiceSettings::Use({});
        Engine::ContentPaths::ResetOverrides();
        Engine::DeviceClock::UseRealTime();
    }
    // Replaces the whole set of endpoints, not just the time address; fields not named here go
    // back to their defaults.
    void UseTimeUrl(const std::string& url) {
        Vantor::ServiceEndpoints e;
        e.timeUrl = url;
        e.secret = kSecret;
        Vantor::ServiceSettings::Use(e);
    }
    // Steps (waiting for answers on their way) until `done`, at most `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. At
        // 60 frames a second the default limit is ten seconds of game time.
        for (int i = 0; i < frames && !done(); ++i) {
            // Answers arrive in real time while frames pass as fast as they can be stepped.
            // Without this wait the frame limit could run out before a slow answer was in.
            Engine::HttpClient::Shared().WaitUntilAllFinished(TestSupport::kHangLimit);
            Frame();
        }
        // Asked again after the loop, so a condition met by the very last frame still counts.
        return done();
    }
    // The times one GetSeverTime called back with.
    std::vector<PPUtility::DateTime> AskTime() {
        // The callback writes into this local list by reference, so it must have run before the
        // function returns.
        std::vector<PPUtility::DateTime> got;
        Vantor::GI::CoroutineMgr()->StartCoroutine(PPUtility::GetSeverTime([&](PPUtility::DateTime t) { got.push_back(t); }));
        EXPECT_TRUE(StepUntil([&] { return !got.empty(); }));
        // Three more frames give a wrongly repeated callback time to show up; callers then require
        // exactly one entry.
        Frames(3);
        return got;
    }
    static int64_t Millis(PPUtility::DateTime t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    }

    // Built before the constructor body and removed after the destructor body, so the content path
    // never points at a deleted folder.
    Engine::Testing::TempFolder streaming;
};

TEST_F(PPUtilityThreads, ServerTimeComesFromTheRewardServer) {
    Engine::Testing::TempFolder serverData;
    RewardServer::ServerSettings s;
    // Port 0 lets the system pick a free port, so the address can be read from the server only
    // after Bind.
    s.port = 0;
    s.dataDir = serverData.Path();
    s.secret = kSecret;
    s.threads = 2;
    s.keepAlive = false;
    RewardServer::RewardHttpServer server(s);
    server.Open();
    server.Bind();
    server.Start();
    UseTimeUrl(server.BaseUrl() + "/timestamp");
    // Thirty frames put the clock about 500 ms past its start, so an answer stuck at the start
    // time would fail the lower bound below.
    Frames(30);  // the device clock moves on with the frames
    const int64_t asked = Engine::DeviceClock::NowMillis();
    const auto got = AskTime();
    ASSERT_EQ(got.size(), 1u);
    // The server answers the same device clock, at the frame the request left.
    EXPECT_GE(Millis(got[0]), asked);
    // The 100 ms of slack are six frames at 60 a second.
    EXPECT_LE(Millis(got[0]), asked + 100);
    server.Stop();
}

TEST_F(PPUtilityThreads, EveryFailureGivesTheDevicesNowOnce) {
    TestSupport::LoopbackServer fake;
    // The handler reads body and status by reference on the server's side. They are changed only
    // between requests, which holds because AskTime returns after the answer has come.
    std::string body;
    int status = 200;
    fake.Routes().Get("/timestamp", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    });
    fake.Start();
    // Microseconds to milliseconds, the unit of the timestamps compared below.
    const int64_t now = kStartMicros / 1000;
    struct Case {
        const char* name;
        std::string body;
        int status;
        // Optional rather than a special number, because 0 is a valid answer: the epoch case must
        // give 1970 and not fall back to the device's time.
        std::optional<int64_t> millis;  // none: the device's now
        const char* warning;            // the start of the warning line, or nullptr
    };
    // A number and a numeric text are both accepted. A 200 answer that holds no usable time falls
    // back silently, including 1e300, which is far beyond a 64-bit count of milliseconds. The 503
    // also warns: a real line break parts the status from the body, while the body's own line
    // break is written out as a backslash and an n.
    const Case cases[] = {
        {"number", R"({"timestamp": 1714550400123})", 200, 1714550400123, nullptr},
        {"text", R"({"timestamp": "1714550400123"})", 200, 1714550400123, nullptr},
        {"epoch", R"({"timestamp": 0})", 200, 0, nullptr},
        {"empty", "", 200, std::nullopt, nullptr},
        {"not a number", R"({"timestamp": "soon"})", 200, std::nullopt, nullptr},
        {"no member", R"({"time": 5})", 200, std::nullopt, nullptr},
        {"not JSON", "<html>", 200, std::nullopt, nullptr},
        {"far future", R"({"timestamp": 1e300})", 200, std::nullopt, nullptr},
        {"server error", "down\n", 503, std::nullopt, "HTTP 503\ndown\\n"},
    };
    UseTimeUrl(fake.Url("/timestamp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body = c.body;
        status = c.status;
        // Cleared for each case, so the warnings counted below belong to this request alone.
        log.Clear();
        const auto got = AskTime();
        ASSERT_EQ(got.size(), 1u);
        if (c.millis) {
            EXPECT_EQ(Millis(got[0]), *c.millis);
        } else {
            // The device's time when the answer came, a few frames after the start.
            EXPECT_GE(Millis(got[0]), now);
            EXPECT_LE(Millis(got[0]), Engine::DeviceClock::NowMillis());
        }
        const auto warnings = log.Texts(Engine::LogLevel::Warning);
        if (c.warning) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], c.warning);
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
    // Nothing listening: a warning with the transport's error, and the device's time.
    UseTimeUrl("http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/timestamp");
    log.Clear();
    const auto got = AskTime();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_LE(Millis(got[0]), Engine::DeviceClock::NowMillis());
    ASSERT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
    // The transport's wording is not pinned down; the line break shows that the warning has more
    // than one line.
    EXPECT_NE(log.Texts(Engine::LogLevel::Warning)[0].find('\n'), std::string::npos);
}

TEST_F(PPUtilityThreads, DatesAreLocalWhicheverWayTheTimeCame) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may overwrite or free the text that getenv points to.
    // Afterwards the old pointer serves only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC-9", 1);  // nine hours east of UTC
    // Makes the C library read TZ again; it is called once more after the restore so that later
    // tests see the old zone.
    tzset();
    // 2024-05-01 20:00 UTC is already 2 May there.
    const PPUtility::DateTime evening{std::chrono::seconds(1714550400 + 20 * 3600)};
    EXPECT_EQ(PPUtility::FormatDate(evening), "2024-05-02");
    Engine::DeviceClock::StartAt((1714550400LL + 20 * 3600) * 1'000'000);
    UseTimeUrl("");  // no server: the device's time
    std::vector<std::string> dates;
    PPUtility::GetSeverDateRequest([&](const std::string& d) { dates.push_back(d); });
    // The date comes through a callback in a later frame. If it never comes, the list stays empty
    // and the last check fails, after the zone has been restored.
    StepUntil([&] { return !dates.empty(); });
    // An unset TZ is not the same as an empty one, so a variable that was missing is removed, not
    // set to an empty text.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(dates, std::vector<std::string>{"2024-05-02"});
}

TEST_F(PPUtilityThreads, KitFilesComeAFrameLaterAndAMissingOneSaysSo) {
    ASSERT_TRUE(Engine::Files::MakeDirectories(streaming.Path() / "Brisa"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(streaming.Path() / "Brisa/PPGoodsConfig.csv", std::string_view("id,name\n1,a\n")));
    std::vector<std::string> texts;
    auto keep = [&](const std::string& t) { texts.push_back(t); };
    Vantor::GI::CoroutineMgr()->StartCoroutine(PPUtility::ReadConfig("Brisa/PPGoodsConfig.csv", keep));
    Vantor::GI::CoroutineMgr()->StartCoroutine(PPUtility::ReadConfig("Brisa/mailCofig.csv", keep));
    // Neither callback may run inside StartCoroutine itself.
    EXPECT_TRUE(texts.empty());
    Frames(2);
    // The texts come in the order the reads were started, and the missing file still calls back,
    // with an empty text, so a caller is not left waiting.
    EXPECT_EQ(texts, (std::vector<std::string>{"id,name\n1,a\n", ""}));
    const std::string missing = streaming.Path().string() + "/Brisa/mailCofig.csv";
    EXPECT_EQ(PPUtility::GetStreamingAssetsFile("Brisa/mailCofig.csv"), missing);
    // The whole list is compared, so neither the file that was found nor the path lookup above may
    // add a warning.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning), std::vector<std::string>{"file not exit or empty:" + missing});
}

TEST_F(PPUtilityThreads, WaitCallsBackWithItsParameterOnTime) {
    std::vector<std::pair<double, int>> calls;
    Vantor::GI::CoroutineMgr()->StartCoroutine(PPUtility::Wait(
        1.5, [&](const std::any& p) { calls.emplace_back(app->GetTime().Now(), std::any_cast<int>(p)); }, 7));
    // At 60 frames a second, 1.5 s is frame 90. After 89 frames the call is still due; two more
    // pass it, and the recorded time of exactly 1.5 shows that it ran on frame 90 and not on 91.
    Frames(89);
    EXPECT_TRUE(calls.empty());
    Frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].first, 1.5);
    EXPECT_EQ(calls[0].second, 7);
}

TEST_F(PPUtilityThreads, CountdownTextHeightAndShuffle) {
    const char* format = "Time left:{0:D2}:{1:D2}:{2:D2}";
    // 3725 s is 3600 + 2 * 60 + 5, hence 01:02:05. Negative time is shown as zero, and 90000 s
    // gives 25 hours because hours do not roll over into days.
    EXPECT_EQ(PPUtility::GetCutDownTimeStr(3725, format), "Time left:01:02:05");
    EXPECT_EQ(PPUtility::GetCutDownTimeStr(0, format), "Time left:00:00:00");
    EXPECT_EQ(PPUtility::GetCutDownTimeStr(-40, format), "Time left:00:00:00");
    EXPECT_EQ(PPUtility::GetCutDownTimeStr(90000, format), "Time left:25:00:00");

    Engine::Entity* box = Engine::Entity::Create("box", nullptr, true);
    box->GetRect()->SizeDelta({300, 80});
    PPUtility::SetHeight(*box, 240);
    EXPECT_FLOAT_EQ(PPUtility::GetHeight(*box), 240);
    EXPECT_FLOAT_EQ(box->GetRect()->Size().x, 300);
    // Unlike the box, this entity is created without the third argument; setting its height must
    // do no harm, and the height reads as 0.
    Engine::Entity* plain = Engine::Entity::Create("plain");
    PPUtility::SetHeight(*plain, 10);
    EXPECT_FLOAT_EQ(PPUtility::GetHeight(*plain), 0);

    // An empty list and a single element leave nothing to swap and must come back unchanged.
    std::vector<int> none, one{4};
    PPUtility::RandomList(none);
    PPUtility::RandomList(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{4});
    // A fixed seed makes the order repeatable, so the check for a different order cannot fail by
    // chance.
    Engine::Random::Seed(3);
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    PPUtility::RandomList(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);  // the same elements
    EXPECT_NE(list, expected);    // in another order
}

TEST_F(PPUtilityThreads, KitEventsReachTheAdsKitsQueue) {
    Engine::Testing::TempFolder dataFolder;
    // Set before the kit is created, so the kit works in the temporary folder from the start.
    Engine::DataFolder::Set(dataFolder.Path().string());
    Plexa::PlexaKit* kit = Engine::Entity::Create("PlexaKit")->AddComponent<Plexa::PlexaKit>();
    Brisa::QelPlexaEventLog route;
    route.LogEvent("qel_open", {{"qel_sdk_version", "qelv2-v0.2.1"}, {"is_open", "True"}, {"open_times", "3"}});
    std::vector<Plexa::PlexaKitLogItem> opens;
    // Picked out by name, so other events in the queue do not disturb the count.
    for (const auto& item : kit->Analytics().queues) {
        if (item.EventName() == "qel_open") opens.push_back(item);
    }
    ASSERT_EQ(opens.size(), 1u);
    const Plexa::PlexaKitParams params = opens[0].Params();
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Compared as a sequence: the parameters must keep the order in which they were logged, which
    // is not alphabetical.
    EXPECT_EQ(Pairs(params.begin(), params.end()),
              (Pairs{{"qel_sdk_version", "qelv2-v0.2.1"}, {"is_open", "True"}, {"open_times", "3"}}));
    // The kit goes at once, while its data folder is still set and still exists.
    Engine::Entity::DestroyImmediate(&kit->GetEntity());
    Engine::DataFolder::Reset();
}

}  // namespace

TEST_F(PPUtilityThreads, LoadersGiveTheResourceOrSayWhatIsMissing) {
    // This fixture registers no game components; the template is there all the same.
    EXPECT_NE(PPUtility::LoadPrefab("PPPrefabs/PPCollectPanel"), nullptr);
    log.Clear();
    EXPECT_EQ(PPUtility::LoadPrefab("PPPrefabs/NoSuchPanel"), nullptr);
    const std::vector<std::string> errors = log.Texts(Engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Only the last error is compared, so the loader may log others before it.
    EXPECT_EQ(errors.back(), "没找到对应的预制体 _path:PPPrefabs/NoSuchPanel");

    // A copy: changing it leaves the shared sprite as it was.
    std::shared_ptr<Engine::Sprite> shared = Engine::Resources::LoadSprite("Services/Ads/nugget");
    ASSERT_NE(shared, nullptr);
    std::shared_ptr<Engine::Sprite> copy = PPUtility::LoadSourceSprite("Services/Ads/nugget");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), shared.get());
    EXPECT_EQ(copy->Size(), shared->Size());
    copy->Pivot({0, 0});
    EXPECT_EQ(shared->Pivot(), (Engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(PPUtility::LoadSourceSprite("Services/Ads/no_such_sprite"), nullptr);
}
