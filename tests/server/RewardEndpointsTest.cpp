// The reward server's four endpoints on a loopback port, through the
// engine's HTTP client: main paths, every refusal, the encryption both ways,
// exactly-once submissions and what survives a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/DeviceClock.h"
#include "server/EconomyConfig.h"
#include "server/RewardService.h"
#include "server/SqliteRewardStore.h"
#include "ServerTestSupport.h"

using namespace ServerTest;
using RewardServer::ReviewStatus;

namespace {

// Runs a real reward server on a loopback port for each test, sends it requests through the kit
// client, and checks both the decoded answer and what the server's store then holds. Every test
// has its own temporary folder, so its devices, reviews and kept answers start empty. The device
// clock is the one thing here shared between tests, and the fixture puts it back to real time at
// the end. Most refusals arrive as status 200 with isSuccess false, while input that cannot be
// read at all gets a 4xx status. The last test leaves HTTP out and calls the service from eight
// threads.
class RewardServerThreads : public ::testing::Test {
protected:
    // The server opens its database in dir, and the client needs the port the server got, so these
    // initialisers depend on the fields being declared in the order dir, server, kit.
    RewardServerThreads() : server(StartServer(dir.Path())), kit(server->BaseUrl()) {}
    // StartAt sets a clock that outlives the fixture; without this reset a later test would run at
    // the fixed time of an earlier one.
    ~RewardServerThreads() override { Engine::DeviceClock::UseRealTime(); }

    // With no status given the store returns reviews in every state, so the counts below include
    // paid ones.
    std::vector<RewardServer::ReviewRecord> Reviews() { return server->Store()->Reviews(std::nullopt); }

    // Declared first, so it exists before the server starts and is destroyed after the server is
    // gone.
    ThreadLog log;
    TempFolder dir;
    std::unique_ptr<RewardServer::RewardHttpServer> server;
    KitClient kit;
};

TEST_F(RewardServerThreads, ConfigurationAnswersTheEconomyEncryptedAndRecordsTheDevice) {
    Answer a = kit.Config(ConfigRequest("dev-1"));
    ASSERT_EQ(a.status, 200) << a.body;
    ASSERT_TRUE(a.json) << "the answer decrypts with the shared secret";
    EXPECT_EQ((*a.json)["isSuccess"], true);
    const Json& currencies = (*a.json)["data"]["mulit_currency"];
    ASSERT_EQ(currencies.size(), 3u);
    EXPECT_EQ(currencies[0]["currency"], "PayPal");
    EXPECT_EQ(currencies[0]["item_configs"][0]["value"], "50") << "leaves are JSON strings";
    EXPECT_FALSE(a.json->contains("comment"));
    // Only with that secret: another 16-character key does not open it.
    EXPECT_FALSE(Engine::Cipher::DecryptFromBase64(a.body, "AAAAAAAAAAAAAAAA").has_value());

    // Asking for the configuration is what records the device; nothing else in this test writes to
    // the store.
    auto devices = server->Store()->Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].deviceId, "dev-1");
    EXPECT_EQ(devices[0].channel, "organic");
    EXPECT_EQ(devices[0].appVersion, "1.0.0");
    // This test runs on real time, so only a positive value can be expected.
    EXPECT_GT(devices[0].firstSeen, 0);
}

TEST_F(RewardServerThreads, ConfigurationSaysFalseForABlockedDeviceOrAMissingId) {
    // The device has sent nothing yet: a block may come before the first contact.
    server->Store()->SetBlocked("dev-bad", true, 1);
    Json noDevice = ConfigRequest("x");
    noDevice.erase("deviceId");
    Json noGame = ConfigRequest("dev-2");
    noGame.erase("gameId");
    // A blocked device and an incomplete request look the same to the caller: status 200,
    // isSuccess false and no data, rather than a 4xx.
    for (const Json& request : {ConfigRequest("dev-bad"), noDevice, noGame}) {
        Answer a = kit.Config(request);
        ASSERT_EQ(a.status, 200) << request.dump();
        ASSERT_TRUE(a.json);
        EXPECT_EQ((*a.json)["isSuccess"], false) << request.dump();
        EXPECT_FALSE(a.json->contains("data"));
    }
}

TEST_F(RewardServerThreads, ASubmissionThatMeetsTheRulesIsStoredAsPending) {
    // StartAt takes microseconds, while the answer and the stored review carry whole seconds:
    // 1'714'550'400'000'000 becomes 1'714'550'400 in both checks below.
    Engine::DeviceClock::StartAt(1'714'550'400'000'000);  // 2024-05-01T08:00:00Z
    Answer a = kit.Submit(Submission("dev-1"));
    ASSERT_TRUE(a.json) << a.status << " " << a.body;
    ASSERT_EQ((*a.json)["isSuccess"], true) << a.json->dump();
    const std::string id = (*a.json)["data"]["reviewId"];
    EXPECT_EQ((*a.json)["data"]["timestamp"], 1'714'550'400);
    auto reviews = Reviews();
    ASSERT_EQ(reviews.size(), 1u);
    const auto& r = reviews[0];
    EXPECT_EQ(r.reviewId, id);
    EXPECT_EQ(r.deviceId, "dev-1");
    EXPECT_EQ(r.currency, "PayPal");
    EXPECT_EQ(r.itemName, "g0");
    EXPECT_EQ(r.itemValue, 50.0f);
    EXPECT_EQ(r.email, "miner@example.com");
    EXPECT_EQ(r.account, "miner@example.com");
    EXPECT_EQ(r.status, ReviewStatus::Pending);
    EXPECT_EQ(r.time, 1'714'550'400);
    // The ledger is stored as JSON text, so it is parsed again here; the level stays the string
    // "12", not a number.
    EXPECT_EQ(Json::parse(r.achievement)["QEL_cp_level"], "12");
}

TEST_F(RewardServerThreads, SubmissionsAgainstTheRulesAreRefusedWithAReason) {
    server->Store()->SetBlocked("dev-bad", true, 1);
    // Starts from a submission that would be accepted and changes one part of it, so the reason
    // given can only come from that change.
    auto with = [](auto change) {
        Json s = Submission("dev-1");
        change(s);
        return s;
    };
    struct Case {
        const char* what;
        Json request;
        const char* msg;
    };
    // All cases share one store, which works because a refusal leaves no review behind: otherwise
    // a later case could be told that a review is pending instead of its own reason.
    const std::vector<Case> cases = {
        {"blocked device", Submission("dev-bad"), "device blocked"},
        {"e-mail", with([](Json& s) { s["cashInfo"]["email"] = "not-an-address"; }), "invalid email"},
        {"currency", with([](Json& s) { s["cashInfo"]["itemCurrency"] = "Dogecoin"; }), "unknown currency"},
        {"item", with([](Json& s) { s["cashInfo"]["itemName"] = "g9"; }), "unknown item"},
        {"value", with([](Json& s) { s["cashInfo"]["itemValue"] = 49.99; }), "item value mismatch"},
        {"balance", with([](Json& s) { s["cashInfo"]["amount"] = 49.5; }), "balance too low"},
        {"level", with([](Json& s) { s["achievement"]["QEL_cp_level"] = "9"; }), "conditions not met"},
        {"no ledger", with([](Json& s) { s.erase("achievement"); }), "conditions not met"},
        {"whole balance above the balance",
         with([](Json& s) {
             // AllAmount cashes out the balance itself and has no fixed price to compare with, so
             // the value is checked against the amount instead.
             s["cashInfo"]["itemName"] = "AllAmount";
             s["cashInfo"]["itemValue"] = 60;
         }),
         "invalid amount"},
        {"amounts beyond float32",
         with([](Json& s) {
             // 1e300 is a valid double but far above the float32 maximum of about 3.4e38. Value
             // and amount are equal here, so comparing the two would not be enough to refuse it.
             s["cashInfo"]["itemName"] = "AllAmount";
             s["cashInfo"]["itemValue"] = 1e300;
             s["cashInfo"]["amount"] = 1e300;
         }),
         "invalid amount"},
        {"whole balance of nothing",
         with([](Json& s) {
             // Zero is not above any balance, so it needs a refusal of its own.
             s["cashInfo"]["itemName"] = "AllAmount";
             s["cashInfo"]["itemValue"] = 0;
         }),
         "invalid amount"},
    };
    for (const Case& c : cases) {
        Answer a = kit.Submit(c.request);
        ASSERT_TRUE(a.json) << c.what << ": " << a.status << " " << a.body;
        EXPECT_EQ((*a.json)["isSuccess"], false) << c.what;
        EXPECT_EQ((*a.json)["msg"], c.msg) << c.what;
    }
    // Checked once after the loop: one stored review from any of the cases would fail it.
    EXPECT_TRUE(Reviews().empty());
}

TEST_F(RewardServerThreads, OnePendingReviewPerItemWhileFinishedOnesDoNotBlock) {
    ASSERT_EQ((*kit.Submit(Submission("dev-1")).json)["isSuccess"], true);
    Answer second = kit.Submit(Submission("dev-1"));
    EXPECT_EQ((*second.json)["msg"], "a review of this item is pending");
    // Another item, and another device, are free.
    EXPECT_EQ((*kit.Submit(Submission("dev-1", "AllAmount", 12.5, 30)).json)["isSuccess"], true);
    // The pending rule looks at device and item together: dev-1 may add AllAmount beside its g0,
    // and dev-2 may have a g0 of its own.
    EXPECT_EQ((*kit.Submit(Submission("dev-2")).json)["isSuccess"], true);
    // Whole-balance cash-outs repeat once the earlier one is decided.
    const std::string first = Reviews()[0].reviewId;
    // The first entry is dev-1's g0 review, the one that blocked the second submission. Once it is
    // paid, the same device can submit the same item again.
    ASSERT_TRUE(server->Store()->SetReviewStatus(first, ReviewStatus::Paid, 2));
    EXPECT_EQ((*kit.Submit(Submission("dev-1")).json)["isSuccess"], true);
    // The paid g0, the AllAmount, dev-2's g0 and the new g0 of dev-1; the refused second
    // submission added none.
    EXPECT_EQ(Reviews().size(), 4u);
}

TEST_F(RewardServerThreads, ARepeatedRequestIdGetsTheFirstAnswerAndStoresNothing) {
    Json request = Submission("dev-1");
    request["requestId"] = "req-1";
    Answer first = kit.Submit(request);
    ASSERT_EQ((*first.json)["isSuccess"], true);
    Answer again = kit.Submit(request);
    // The kept answer has to be found before the pending rule is applied, or the resend would be
    // told that a review of this item is pending.
    EXPECT_EQ(*again.json, *first.json) << "same review id and time stamp";
    EXPECT_EQ(Reviews().size(), 1u);

    // The same id of another device is another request.
    Json other = Submission("dev-2");
    other["requestId"] = "req-1";
    // Request ids are kept per device, so dev-2 gets a review of its own and not dev-1's answer.
    EXPECT_NE((*kit.Submit(other).json)["data"]["reviewId"], (*first.json)["data"]["reviewId"]);

    // A refusal is an answer too: the resend sees it, even once the rule would pass.
    Json low = Submission("dev-3", "g0", 50, 10);
    low["requestId"] = "req-low";
    EXPECT_EQ((*kit.Submit(low).json)["msg"], "balance too low");
    // A balance of 80 would cover the price of 50, yet the kept refusal for req-low still answers.
    low["cashInfo"]["amount"] = 80;
    EXPECT_EQ((*kit.Submit(low).json)["msg"], "balance too low");
    // One review each for dev-1 and dev-2; dev-3 was refused both times.
    EXPECT_EQ(Reviews().size(), 2u);
}

TEST_F(RewardServerThreads, TwoConcurrentSubmissionsOfOneItemMakeOneReview) {
    // Neither request carries a requestId, so it is the pending rule that has to turn one away,
    // not the kept answers.
    std::vector<Answer> answers = kit.ExchangeAll("/submitV2_1", {Submission("dev-1"), Submission("dev-1")});
    int accepted = 0;
    for (const Answer& a : answers) {
        ASSERT_TRUE(a.json) << a.status << " " << a.body;
        // Either request may win, so the test counts acceptances and does not look at a particular
        // answer.
        accepted += (*a.json)["isSuccess"] == true;
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Reviews().size(), 1u);
}

TEST_F(RewardServerThreads, TimestampIsTheDeviceClockInMilliseconds) {
    // The last three digits are microseconds below a millisecond; they are cut off, so the answer
    // ends in 123.
    Engine::DeviceClock::StartAt(1'714'550'400'123'456);
    Answer a = kit.Get("/timestamp");
    ASSERT_EQ(a.status, 200);
    ASSERT_TRUE(a.json);
    // Checked apart from the value, because a JSON number with a fraction part of zero would also
    // compare equal.
    EXPECT_TRUE((*a.json)["timestamp"].is_number_integer());
    EXPECT_EQ((*a.json)["timestamp"], 1'714'550'400'123);
}

TEST_F(RewardServerThreads, TrackStoresEveryLogMapAndCountsThem) {
    // Every leaf is a string, numbers included, as the endpoint demands. The two heartbeats have
    // no value field, which is accepted.
    const Json batch = {{"__logs__",
                         {{{"ev", "game_start"}, {"clientTs", "1714550400"}, {"logIndex", "1"}, {"deviceId", "dev-1"}, {"value", "{}"}},
                          {{"ev", "heartbeat"}, {"clientTs", "1714550405"}, {"logIndex", "2"}, {"deviceId", "dev-1"}},
                          {{"ev", "heartbeat"}, {"clientTs", "1714550415"}, {"logIndex", "3"}, {"deviceId", "dev-1"}}}}};
    // Dumped once and reused, because x-log-bodyrawsize must equal the byte count of the body that
    // is sent.
    const std::string body = batch.dump();
    Answer a = kit.Post("/logstores/sdklog/track", body,
                        {{"Content-Type", "application/json;charset=utf-8"},
                         {"x-log-apiversion", "0.6.0"},
                         {"x-log-bodyrawsize", std::to_string(body.size())}});
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ((*a.json)["count"], 3);
    // Counts come back one row per event name in name order: three logs make two rows, with
    // heartbeat counted twice.
    auto counts = server->Store()->CountEvents(std::nullopt);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].ev, "game_start");
    EXPECT_EQ(counts[1].count, 2);
}

TEST_F(RewardServerThreads, BadInputGetsA4xxAndOneLogLineAndTheServerKeepsServing) {
    const std::string sealed = *Engine::Cipher::EncryptToBase64(ConfigRequest("d").dump(), kSecret);
    // Well-formed encryption under another key, so only decrypting it can show that it is wrong.
    const std::string wrongKey = *Engine::Cipher::EncryptToBase64(ConfigRequest("d").dump(), "BBBBBBBBBBBBBBBB");
    // Base64 of 17 bytes: not whole AES blocks.
    const std::string badPadding = sealed.substr(0, sealed.size() - 24) + "AAAAAAAAAAAAAAAAAAAAAA==";
    // The event name is the number 1, where the endpoint takes only strings.
    const std::string track = R"({"__logs__":[{"ev":1}]})";
    // An achievement value nested 20000 deep, just within the body cap: the
    // kit sends a flat map, and copying or storing such a tree took more
    // stack than a server thread has.
    Json deep = Submission("d");
    // Left as an empty object so that its text can be replaced after dump(); the deep value is
    // never built as a Json tree in the test itself.
    deep["achievement"] = Json::object();
    const std::string nested = std::string(20000, '[') + std::string(20000, ']');
    std::string deepText = deep.dump();
    deepText.replace(deepText.rfind("{}"), 2, R"({"QEL_cp_level":)" + nested + "}");
    const std::string deepBody = *Engine::Cipher::EncryptToBase64(deepText, kSecret);
    // If the body went over the limit the server would answer 413, and the case would no longer
    // show that nesting is refused with 400.
    ASSERT_LE(deepBody.size(), RewardServer::RewardService::kKitBodyLimit);
    struct Case {
        const char* what;
        std::string method, path, body;
        std::vector<Engine::HttpRequest::Header> headers;
        long status;
    };
    // Unreadable or badly shaped content gives 400, a body over its limit 413, an unknown path 404
    // and a known path with the wrong method 405. The track body is one byte over 4 MiB.
    const std::vector<Case> cases = {
        {"garbage", "POST", "/mulitConfigV2_1", "%%% not base64 %%%", {}, 400},
        {"wrong key", "POST", "/submitV2_1", wrongKey, {}, 400},
        {"bad padding", "POST", "/submitV2_1", badPadding, {}, 400},
        {"not an object", "POST", "/mulitConfigV2_1", *Engine::Cipher::EncryptToBase64("[1,2]", kSecret), {}, 400},
        {"wrong shape", "POST", "/submitV2_1", *Engine::Cipher::EncryptToBase64(R"({"deviceId":"d","cashInfo":3})", kSecret), {}, 400},
        {"nested achievement", "POST", "/submitV2_1", deepBody, {{"Content-Type", "text/plain"}}, 400},
        {"huge kit body", "POST", "/submitV2_1", std::string(65 * 1024, 'A'), {}, 413},
        {"huge track body", "POST", "/logstores/sdklog/track", std::string(4 * 1024 * 1024 + 1, ' '), {}, 413},
        {"raw size mismatch", "POST", "/logstores/sdklog/track", "{\"__logs__\":[]}", {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", "3"}}, 400},
        {"logs not texts", "POST", "/logstores/sdklog/track", track, {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(track.size())}}, 400},
        {"unknown path", "GET", "/admin", "", {}, 404},
        {"wrong method", "GET", "/submitV2_1", "", {}, 405},
    };
    for (const Case& c : cases) {
        // The log grows over the whole loop, so each case compares with the count just before it.
        // The server must have written its line by the time the client holds the answer.
        const size_t before = log.CountContaining("reward server:");
        Answer a = c.method == "GET" ? kit.Get(c.path) : kit.Post(c.path, c.body, c.headers);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_EQ(log.CountContaining("reward server:"), before + 1) << c.what;
    }
    // Runs over every line logged so far, including those for bodies that failed to decrypt.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    EXPECT_EQ(kit.Config(ConfigRequest("dev-1")).status, 200) << "still serving";
    EXPECT_TRUE(Reviews().empty());
}

TEST_F(RewardServerThreads, ARestartKeepsDevicesReviewsAndEvents) {
    Json request = Submission("dev-1");
    request["requestId"] = "req-1";
    const Json first = *kit.Submit(request).json;
    server->Store()->SetBlocked("dev-bad", true, 1);
    // Stopped by hand because the assignment below starts the new server before it destroys the
    // old one, and both use the same folder.
    server->Stop();

    server = StartServer(dir.Path());
    // The new server may listen on another port, so the fixture's client, built with the old
    // address, is of no use here.
    KitClient again(server->BaseUrl());
    EXPECT_EQ(*again.Submit(request).json, first) << "the kept answer";
    // Sent without a request id, so this one meets the pending rule and shows that the review
    // itself was kept, not just the answer.
    EXPECT_EQ((*again.Submit(Submission("dev-1")).json)["msg"], "a review of this item is pending");
    EXPECT_EQ((*again.Config(ConfigRequest("dev-bad")).json)["isSuccess"], false);
    EXPECT_EQ(Reviews().size(), 1u);
}

// Eight threads at once through the service (no HTTP in between): the store
// alone keeps one pending review of the item, and one answer per request id.
TEST(RewardServiceThreads, ConcurrentSubmissionsOfOneDeviceNeverMakeTwoPendingReviews) {
    TempFolder dir;
    auto store = RewardServer::SqliteRewardStore::Open(dir.Path() / "reward.sqlite",
                                                      RewardServer::SqliteRewardStore::OpenMode::CreateIfMissing);
    const auto economy = RewardServer::EconomyConfig::Load(RewardServer::EconomyConfig::SamplePath());
    RewardServer::RewardService service(economy, *store, kSecret);
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    std::vector<std::string> answers(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < answers.size(); ++i) {
        // The index is captured by value, since the loop changes i while the threads run; the rest
        // is shared by reference.
        threads.emplace_back([&, i] {
            Json s = Submission("dev-1");
            // Threads 1, 3, 5 and 7 send the same id, the even ones an id each such as own-0, so
            // kept answers and the pending rule are tried at the same time.
            s["requestId"] = i % 2 ? "same" : "own-" + std::to_string(i);
            RewardServer::Reply r = service.Submit(*Engine::Cipher::EncryptToBase64(s.dump(), kSecret));
            answers[i] = *Engine::Cipher::DecryptFromBase64(r.body, kSecret);
        });
    }
    // The answers may be read only after every thread has finished writing.
    for (auto& t : threads) t.join();
    // A set, because if a request with the shared id wins, all four of its senders report the same
    // review id.
    std::set<std::string> accepted;
    for (const std::string& a : answers) {
        const Json answer = Json::parse(a);
        if (answer["isSuccess"] == true) accepted.insert(answer["data"]["reviewId"]);
    }
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_EQ(store->Reviews(std::nullopt).size(), 1u);
    // Compares 3, 5 and 7 with 1; whether that shared answer is an acceptance or a refusal depends
    // on which thread came first.
    for (size_t i = 3; i < answers.size(); i += 2) EXPECT_EQ(answers[i], answers[1]) << "one answer per request id";
}

}  // namespace
