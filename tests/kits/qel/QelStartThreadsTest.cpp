// The kit's start against the real reward server on loopback: opening with
// the configuration, the cached copy, the three tries with the server down,
// the events it sends, and what its log lines show and hide.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QelTestSupport.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelConfigManager.h"
#include "kits/qel/QelStore.h"

using Qel::QelApi;
using Qel::QelSdk;
using Qel::QelStatus;

namespace {

// Runs whole kit starts in game time and judges them from outside, by the answer callback, the
// status, the recorded events, the log lines and the files left behind. A test picks a running
// server or one that is down, then StartKit makes the object, calls Init and steps frames until an
// answer comes. The log and the event recorder outlive a single start, so a test that starts again
// first clears what it will count. Restart drops the app but keeps the data folder, which is how
// one start passes its cached copy and counters to the next.
class QelStartThreads : public QelTest::QelFixture {
protected:
    // Starts the kit and notes the game time of every configuration request.
    struct Start {
        // Stays empty when neither callback ran within the limit. An empty optional equals neither
        // true nor false, so the callers' checks fail in that case too.
        std::optional<bool> answer;  // true: success, false: fail
        std::string failMessage;
        std::vector<double> requestTimes;
    };
    // Counts request lines from the last ClearLog onwards, so a second start in the same test must
    // clear the log first, or the earlier requests would be stamped with the new run's time.
    Start StartKit(const std::string& deviceId = "device-0001-abcdef") {
        Start s;
        MakeKit();
        QelApi::Init(
            Info(deviceId), [&](const Qel::QelConfig&) { s.answer = true; },
            [&](const std::string& msg) {
                s.answer = false;
                s.failMessage = msg;
            });
        // The limit leaves room for the slowest answer: three tries with a ten second wait after
        // each come to at most 30 seconds of game time.
        EXPECT_TRUE(RunUntil(
            [&] {
                while (s.requestTimes.size() < LinesWith("read to send ").size()) s.requestTimes.push_back(Now());
                return s.answer.has_value();
            },
            40));
        return s;
    }
    // Gives the first event of that name, or nullptr. The pointer leads into the recorder's
    // vector, so it must not be used after another event is logged or the vector is cleared.
    const QelTest::EventRecorder::Event* Event(const std::string& name) const {
        for (const auto& e : events->events) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
};

TEST_F(QelStartThreads, OpensWithTheServersConfigurationAndKeepsACopy) {
    StartServer();
    Start s = StartKit();
    ASSERT_EQ(s.answer, true);
    EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_OPEN);
    // A good answer ends the tries: the other two are not spent.
    EXPECT_EQ(s.requestTimes.size(), 1u);
    ASSERT_TRUE(QelApi::GetAllCurrency());
    EXPECT_EQ(*QelApi::GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon", "iPhone12"}));
    ASSERT_NE(QelApi::GetQelItemByIndex("PayPal", 0), nullptr);
    EXPECT_EQ(QelApi::GetQelItemByIndex("PayPal", 0)->name, "g0");
    // An index past the end, a negative index and an unknown currency all give nullptr, so a
    // caller can ask without checking the range first.
    EXPECT_EQ(QelApi::GetQelItemByIndex("PayPal", 7), nullptr);
    EXPECT_EQ(QelApi::GetQelItemByIndex("PayPal", -1), nullptr);
    EXPECT_EQ(QelApi::GetAllItems("Bitcoin"), nullptr);
    EXPECT_TRUE(QelApi::ShowCollectWithEvent("PayPal", "ItemPP").canShow);

    // The copy on disk is the answer as it came, and parses as one.
    const auto copy = Engine::Files::ReadText(Qel::QelConfigManager::FilePath());
    ASSERT_TRUE(copy);
    const auto parsed = Qel::QelConfig::Parse(*copy);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->isSuccess);
    EXPECT_EQ(LinesWith("save config to file "), std::vector<std::string>{"qel:save config to file qel_config.dat"});

    const auto* open = Event("qel_open");
    ASSERT_NE(open, nullptr);
    // The parameters are compared as a sequence of pairs, so their order counts as well as their
    // values, and flags and counters travel as text: "True", "1".
    EXPECT_EQ(open->params, (Qel::QelEventParams{{"qel_sdk_version", "qelv2-v0.2.1"}, {"is_open", "True"}, {"open_times", "1"}}));
    const auto* status = Event("qel_status");
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->params.size(), 1u);
    EXPECT_EQ(status->params[0].first, "archieves");
    // This event has a single parameter whose value is itself a JSON text, so it is parsed before
    // its fields can be checked.
    const auto archieves = nlohmann::json::parse(status->params[0].second);
    EXPECT_EQ(archieves.at("QEL_open_times"), "1");
    // The lookups and the ShowCollectWithEvent call above send no events of their own.
    EXPECT_EQ(events->events.size(), 2u);

    // The request line names the endpoint and the fields with the ids cut.
    const std::vector<std::string> sent = LinesWith("read to send ");
    ASSERT_EQ(sent.size(), 1u);
    // Ids keep their first six characters: "idfa-0001-abcdef" becomes "idfa-0..." and
    // "device-0001-abcdef" becomes "device...".
    EXPECT_EQ(sent[0], "qel:read to send " + server->BaseUrl() +
                           R"(/mulitConfigV2_1 {"gameId":"clawminer","system":"android","idfa":"idfa-0...",)"
                           R"("appVersion":"1.0.0","deviceId":"device...","channel":"organic",)"
                           R"("packageName":"com.clawminer.game"})");
    // Holds for the whole log of the start: the prefix stands once at the front of a line, and
    // neither the secret nor a full id appears anywhere.
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.text.rfind("qel:", 0), 0u) << line.text;
        EXPECT_EQ(line.text.find("qel:qel:"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(QelTest::kSecret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("device-0001-abcdef"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("idfa-0001-abcdef"), std::string::npos) << line.text;
    }
    // A second Init does nothing; a second kit object goes away.
    ClearLog();
    QelApi::Init(Info(), nullptr, nullptr);
    QelSdk* kit = QelSdk::instance;
    MakeKit();
    Frame();
    EXPECT_EQ(QelSdk::instance, kit);
    // The one line comes from the second object. The second Init, given null callbacks, left no
    // trace in the log.
    EXPECT_EQ(LinesWith("qel:"), std::vector<std::string>{"qel:object exists!"});
}

TEST_F(QelStartThreads, WithTheServerDownItTriesThreeTimesTenSecondsApartThenCloses) {
    UseServerDown();
    Start s = StartKit();
    ASSERT_EQ(s.answer, false);
    EXPECT_EQ(s.failMessage, "did not pass the rule");
    EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_CLOSE);
    ASSERT_EQ(s.requestTimes.size(), 3u);
    // Each request goes out in the frame its try starts; ten seconds lie between tries.
    EXPECT_NEAR(s.requestTimes[1] - s.requestTimes[0], 10, 0.1);
    EXPECT_NEAR(s.requestTimes[2] - s.requestTimes[1], 10, 0.1);
    EXPECT_EQ(LinesWith("load http config error").size(), 3u);
    // LinesWith matches substrings, so the same three lines satisfy this search and the shorter
    // one before it: all the http errors carry the 0.
    EXPECT_EQ(LinesWith("load http config error0 ").size(), 3u);
    EXPECT_EQ(LinesWith("load config from file qel_config.dat").size(), 3u);
    EXPECT_EQ(LinesWith("qel:load from file error").size(), 3u);
    // The number is the tries left, counted down from 2. The line is written after the last try as
    // well, with 0 left, before the start is given up.
    EXPECT_EQ(LinesWith("seconds and try again"),
              (std::vector<std::string>{"qel:wait 10 seconds and try again. try times 2",
                                        "qel:wait 10 seconds and try again. try times 1",
                                        "qel:wait 10 seconds and try again. try times 0"}));
    EXPECT_EQ(LinesWith("load config fail with try all times"),
              std::vector<std::string>{"qel:load config fail with try all times"});
    EXPECT_EQ(QelApi::ShowCollectWithEvent("PayPal", "ItemPP").reason, "qelsdk is not init");
    EXPECT_FALSE(QelApi::GetAllCurrency());
    EXPECT_EQ(QelApi::GetAllItems("PayPal"), nullptr);
    // A start that closes reports nothing, not even a qel_open with a false flag.
    EXPECT_TRUE(events->events.empty());
    // The time request failed too: no active day was counted.
    EXPECT_EQ(LinesWith("cal timestamp error 0 ").size(), 1u);
    EXPECT_EQ(QelApi::GetDayActive(), 0);
    // Nothing more happens however long the run goes on.
    RunFor(15);
    EXPECT_EQ(LinesWith("read to send ").size(), 3u);
}

TEST_F(QelStartThreads, BytesThatAreNotUtf8NeitherStopTheStartNorItsEvents) {
    StartServer();
    // The channel is the attribution's data; the registry's values are read
    // back from the store on disk. Either may hold bytes JSON cannot carry.
    Qel::QelStore::SetString(Qel::QelAchievementManager::REVIEW_ID, ",r\xff\xfe");
    Qel::InitInfo info = Info();
    // The byte c3 opens a two-byte UTF-8 sequence that never continues. It comes out as one
    // replacement character, ef bf bd, in the request line below.
    info.channel = "media\xc3";
    MakeKit();
    std::optional<bool> answer;
    QelApi::Init(
        info, [&](const Qel::QelConfig&) { answer = true; }, [&](const std::string&) { answer = false; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 40));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_OPEN);
    const std::vector<std::string> sent = LinesWith("read to send ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"channel\":\"media\xef\xbf\xbd\""), std::string::npos) << sent[0];
    const auto* status = Event("qel_status");
    ASSERT_NE(status, nullptr);
    const auto archieves = nlohmann::json::parse(status->params[0].second);
    // Neither ff nor fe can occur in UTF-8, so each is replaced separately and two bad bytes give
    // two replacement characters.
    EXPECT_EQ(archieves.at("QEL_review_ids"), ",r\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(QelStartThreads, RefusedByTheServerItOpensWithTheCachedCopy) {
    StartServer();
    // This first start has to succeed, because it leaves the copy on disk that the second one
    // falls back on.
    ASSERT_EQ(StartKit().answer, true);
    server->Store()->SetBlocked("device-0001-abcdef", true, Engine::DeviceClock::NowSeconds());
    Restart();
    ClearLog();
    // The recorder survives Restart. Without this, Event would find the first run's qel_open, with
    // open_times 1.
    events->events.clear();
    Start s = StartKit();
    ASSERT_EQ(s.answer, true);
    // A usable copy settles the start in the first try, so the refusal is not followed by further
    // requests.
    EXPECT_EQ(s.requestTimes.size(), 1u);
    EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_OPEN);
    EXPECT_EQ(LinesWith("qel:get config but isSuccess is false").size(), 1u);
    EXPECT_EQ(LinesWith("qel:load from file success").size(), 1u);
    EXPECT_TRUE(LinesWith("save config to file").empty());  // the refusal does not replace the copy
    ASSERT_NE(Event("qel_open"), nullptr);
    EXPECT_EQ(Event("qel_open")->params[1], (std::pair<std::string, std::string>{"is_open", "True"}));
    EXPECT_EQ(Event("qel_open")->params[2], (std::pair<std::string, std::string>{"open_times", "2"}));
    EXPECT_TRUE(QelApi::ShowCollectWithEvent("PayPal", "ItemPP").canShow);
}

TEST_F(QelStartThreads, RefusedWithoutACopyItClosesAndSaysSo) {
    StartServer();
    server->Store()->SetBlocked("device-0001-abcdef", true, Engine::DeviceClock::NowSeconds());
    Start s = StartKit();
    ASSERT_EQ(s.answer, false);
    // With no file to fall back on, a refusal costs a try just as a dead server does, and all
    // three are used up.
    EXPECT_EQ(s.requestTimes.size(), 3u);
    EXPECT_EQ(LinesWith("qel:get config but isSuccess is false").size(), 3u);
    EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_CLOSE);
    EXPECT_FALSE(Engine::Files::Exists(Qel::QelConfigManager::FilePath()));
}

TEST_F(QelStartThreads, ADamagedCopyIsReadAsOutsideInput) {
    UseServerDown();
    struct Case {
        const char* name;
        std::string content;
        const char* line;
    };
    // With the server down each try turns to the file. A stored refusal is valid JSON but is still
    // rejected as a copy. The last case is one byte over the cap and fails while loading, before
    // parsing, hence its different line.
    const Case cases[] = {
        {"not JSON", "\x01\x02garbage\n", "qel:parse file error"},
        {"refusal", R"({"isSuccess": false})", "qel:parse file error"},
        {"wrong shape", R"({"isSuccess": true, "data": {"mulit_currency": [{"pop_rules": 5}]}})", "qel:parse file error"},
        {"too large", std::string(Qel::QelConfigManager::kFileCap + 1, ' '), "qel:load from file error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case: while a kit object exists, a new one is dropped and another
        // Init does nothing, so the case would not start at all.
        Restart();
        ClearLog();
        ASSERT_TRUE(Engine::Files::WriteAtomic(Qel::QelConfigManager::FilePath(), std::string_view(c.content)));
        Start s = StartKit();
        EXPECT_EQ(s.answer, false);
        EXPECT_EQ(QelApi::GetQelStatus(), QelStatus::QEL_CLOSE);
        const auto lines = LinesWith(c.line);
        // The file is read again in each of the three tries.
        ASSERT_EQ(lines.size(), 3u);
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(c.name) == "not JSON") {
            // The file's bytes reach the log escaped.
            EXPECT_EQ(LinesWith("ready to parse ")[0], "qel:ready to parse \\x01\\x02garbage\\n");
        }
    }
}

TEST_F(QelStartThreads, ActiveDaysCountDistinctServerDatesOverStarts) {
    StartServer();
    using M = Qel::QelAchievementManager;
    // Init is not called here: making the object is enough to request the server time and count
    // the day. The log must be cleared before a repeat, or the previous run's line would end the
    // wait at once.
    const auto startAndWait = [&] {
        MakeKit();
        EXPECT_TRUE(RunUntil([&] { return !LinesWith("call timestamp succes and get ").empty(); }, 5));
    };
    startAndWait();
    const std::string firstDate = M::LocalDate(Engine::DeviceClock::NowSeconds());
    EXPECT_EQ(LinesWith("call timestamp succes and get "),
              std::vector<std::string>{"qel:call timestamp succes and get " + firstDate});
    EXPECT_EQ(QelApi::GetDayActive(), 1);
    EXPECT_EQ(Qel::QelStore::GetString(M::LAST_DATE), firstDate);
    EXPECT_EQ(M::GetOpenTimes(), 1);
    ASSERT_NE(QelSdk::instance, nullptr);
    EXPECT_EQ(QelSdk::instance->achievementManager->serverTimestamp, Engine::DeviceClock::NowSeconds());

    Restart(60);  // the same date
    ClearLog();
    startAndWait();
    EXPECT_EQ(QelApi::GetDayActive(), 1);
    EXPECT_TRUE(LinesWith("date has updated").empty());
    // Starts and active days are counted apart: a second start on the same date raises the open
    // count to 2 and leaves the days at 1.
    EXPECT_EQ(M::GetOpenTimes(), 2);

    Restart(24 * 3600);  // the next date
    ClearLog();
    startAndWait();
    EXPECT_EQ(QelApi::GetDayActive(), 2);
    EXPECT_EQ(LinesWith("date has updated"), std::vector<std::string>{"qel:date has updated and reset some achieve"});
    EXPECT_EQ(Qel::QelStore::GetString(M::LAST_DATE), M::LocalDate(Engine::DeviceClock::NowSeconds()));
    EXPECT_NE(Qel::QelStore::GetString(M::LAST_DATE), firstDate);
    EXPECT_EQ(M::GetOpenTimes(), 3);
    // The counters are already saved, so ending the app here would not lose them.
    EXPECT_FALSE(Engine::Prefs::Shared().HasPendingChanges());
}

}  // namespace
