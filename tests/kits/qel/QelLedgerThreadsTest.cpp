// The ledger and the review submissions against the real reward server:
// bookings of fixed and random amounts, a whole-balance and a per-target
// cash-out, refusals, an answer lost on its way (resent with the same
// request id: one review), and answers the kit cannot use.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DroppingRelay.h"
#include "QelTestSupport.h"
#include "engine/crypto/Cipher.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelStore.h"

using Qel::QelApi;
using M = Qel::QelAchievementManager;

namespace {

// What one submission called back.
struct Outcome {
    // Counts both callbacks, success and fail, so a test that expects 1 also rules out a second
    // answer of the other kind.
    int calls = 0;
    bool success = false;
    std::string reviewId;
    int64_t timestamp = 0;
    int64_t code = 0;
    std::string message;
    // What the ledger held when `success` ran: the deduction must be on disk by then.
    bool savedAtSuccess = false;
    // Starts at -1 so that a balance of 0 read by `success` can be told from `success` never
    // having run.
    float balanceAtSuccess = -1;
};

class QelLedgerThreads : public QelTest::QelFixture {
protected:
    // The lambda keeps a reference to `o`, so the Outcome has to live for as long as a callback
    // may still come. It reads the PayPal balance whatever currency was submitted, which fits
    // because the cash-outs in these tests are in PayPal.
    static Qel::QelCallbackManager::ReviewSuccess OnSuccess(Outcome& o) {
        return [&o](const std::string& id, int64_t ts) {
            ++o.calls;
            o.success = true;
            o.reviewId = id;
            o.timestamp = ts;
            // Read inside the callback on purpose: a check made after the wait could not tell a
            // save made before `success` from one made later.
            o.savedAtSuccess = !Engine::Prefs::Shared().HasPendingChanges();
            o.balanceAtSuccess = QelApi::GetCash("PayPal");
        };
    }
    // Leaves `success`, `reviewId` and `timestamp` at their defaults, so a failed submission shows
    // as calls 1, success false and a code with its message.
    static Qel::QelCallbackManager::ReviewFail OnFail(Outcome& o) {
        return [&o](int64_t code, const std::string& message) {
            ++o.calls;
            o.code = code;
            o.message = message;
        };
    }
    // Runs one submission to its end: it waits up to 30 seconds for the first callback, then 5
    // more with `o` still in scope so that a second callback would be counted. Those 5 seconds
    // pass on the kit's clock too, which a test that compares timestamps has to subtract.
    Outcome SubmitAll(const std::string& currency) {
        Outcome o;
        QelApi::SendReviewWithAllAmount("player@example.com", "player@example.com", currency, OnSuccess(o), OnFail(o));
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns an Outcome. A timeout is therefore reported
        // here, and the caller sees calls 0.
        EXPECT_TRUE(RunUntil([&] { return o.calls > 0; }, 30));
        RunFor(5);  // nothing else may come
        return o;
    }
    Outcome SubmitItem(const Qel::QelItem& item) {
        Outcome o;
        QelApi::SendReviewByItem("player@example.com", "player@example.com", item, OnSuccess(o), OnFail(o));
        EXPECT_TRUE(RunUntil([&] { return o.calls > 0; }, 30));
        RunFor(5);
        return o;
    }
    // Asks the server's own store, not the kit, so a refusal that still left a review behind would
    // show.
    size_t Reviews() { return server->Store()->Reviews(std::nullopt).size(); }
};

TEST_F(QelLedgerThreads, BookingsOfFixedAndRandomAmountsAreSavedAtOnce) {
    StartServer();
    // Empty until the kit reports back, so the comparison with `true` below fails both when
    // opening failed and when no report came.
    std::optional<bool> opened;
    OpenKit(&opened);
    ASSERT_EQ(opened, true);

    const Qel::CanShowResult fixed = QelApi::ShowCollectWithEvent("iPhone12", "TaskiP1");
    ASSERT_TRUE(fixed.canShow);
    EXPECT_EQ(fixed.coinRuleType, Qel::CoinRuleType::Fixed);
    EXPECT_EQ(fixed.pickCondition, Qel::PickCondition::nopop);
    // CollectCash books the amount carried in the result it is given; ShowCollectWithEvent alone
    // leaves the balance as it was.
    QelApi::CollectCash(fixed);
    EXPECT_FALSE(Engine::Prefs::Shared().HasPendingChanges());
    EXPECT_FLOAT_EQ(QelApi::GetCash("iPhone12"), 2);
    EXPECT_FLOAT_EQ(M::GetRandCash("iPhone12"), 0);  // a fixed amount leaves the random total

    const Qel::CanShowResult random = QelApi::ShowCollectWithEvent("iPhone12", "PuzzleiP1");
    ASSERT_TRUE(random.canShow);
    EXPECT_EQ(random.coinRuleType, Qel::CoinRuleType::Rand);
    EXPECT_GE(random.value, 1);
    EXPECT_LE(random.value, 2);
    QelApi::CollectCash(random);
    EXPECT_FALSE(Engine::Prefs::Shared().HasPendingChanges());
    // The amount is drawn, so the check uses the drawn value: a draw of 1.4 would give a balance
    // of 3.4 and a random total of 1.4, the fixed 2 counting in the first only.
    EXPECT_FLOAT_EQ(QelApi::GetCash("iPhone12"), 2 + random.value);
    EXPECT_FLOAT_EQ(M::GetRandCash("iPhone12"), random.value);

    // 1.25 and 0.5 have exact binary forms, so their sum is exactly 1.75 and its text in the
    // registry below is "1.75" with no rounding digits.
    QelApi::AddCashWithType("PayPal", 1.25f, Qel::CoinRuleType::Fixed);
    QelApi::AddCashWithType("PayPal", 0.5f, Qel::CoinRuleType::Rand);
    QelApi::SetLevel(12);
    QelApi::SetTollgate(3);
    QelApi::IncShowAdNumber();
    QelApi::IncShowAdNumber();
    // One check after the last call covers the bookings, both level setters and the ad counter:
    // each has to save by itself, since nothing here asks for a save.
    EXPECT_FALSE(Engine::Prefs::Shared().HasPendingChanges());

    Restart();  // what was saved is what the next start finds
    EXPECT_FLOAT_EQ(QelApi::GetCash("iPhone12"), 2 + random.value);
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 1.75f);
    EXPECT_FLOAT_EQ(M::GetRandCash("PayPal"), 0.5f);
    EXPECT_EQ(QelApi::GetLevel(), 12);
    EXPECT_EQ(QelApi::GetTollgate(), 3);
    EXPECT_EQ(QelApi::GetShowAdNumber(), 2);
    // A currency that was not booked reads as 0 and not as an error.
    EXPECT_FLOAT_EQ(QelApi::GetCash("Amazon"), 0);
    // The registry lists every key written, in order, with its value as text.
    const Qel::OrderedTextMap all = Qel::QelStore::GetAll();
    EXPECT_EQ(all.at("QEL_cash_amount_PayPal"), "1.75");
    EXPECT_EQ(all.at("QEL_cp_level"), "12");
    // The order is that of the first write, not of the alphabet, where QEL_cash_amount_PayPal
    // would come first. Opening the kit writes this key before a booking can be made.
    EXPECT_EQ(all.begin()->first, "QEL_open_times");
}

// The balance starts at 40 + 20 = 60 with a random total of 20. The cash-out takes 60 from both
// figures, and the random total stops at 0.
TEST_F(QelLedgerThreads, AWholeBalanceCashOutLowersTheBalanceOnce) {
    StartServer();
    OpenKit();
    QelApi::AddCashWithType("PayPal", 40, Qel::CoinRuleType::Fixed);
    QelApi::AddCashWithType("PayPal", 20, Qel::CoinRuleType::Rand);
    // Opening the kit logs its own requests and parses; without this the line counts at the end
    // would include them.
    ClearLog();
    const Outcome o = SubmitAll("PayPal");
    ASSERT_EQ(o.calls, 1);
    ASSERT_TRUE(o.success) << o.message;
    EXPECT_EQ(o.reviewId.size(), 32u);
    // SubmitAll let the clock run 5 more seconds after the answer came, so the review was made at
    // now minus 5. A change to that wait has to be made here too.
    EXPECT_EQ(o.timestamp, Engine::DeviceClock::NowSeconds() - 5);
    EXPECT_TRUE(o.savedAtSuccess);
    EXPECT_FLOAT_EQ(o.balanceAtSuccess, 0);
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 0);
    EXPECT_FLOAT_EQ(M::GetRandCash("PayPal"), 0);  // 20 - 60, not below 0
    // Each id is stored behind a comma, so a single one reads as a comma and the id, with no
    // separate form for the first entry.
    EXPECT_EQ(Qel::QelStore::GetString(M::REVIEW_ID), "," + o.reviewId);
    const auto reviews = server->Store()->Reviews(std::nullopt);
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0].reviewId, o.reviewId);
    EXPECT_EQ(reviews[0].itemName, "AllAmount");
    EXPECT_FLOAT_EQ(reviews[0].itemValue, 60);
    EXPECT_EQ(reviews[0].email, "player@example.com");
    // The request line shows neither the player's address nor the ids.
    const auto sent = LinesWith("/submitV2_1 : ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find("player@example.com"), std::string::npos);
    EXPECT_NE(sent[0].find(R"("email":"player...")"), std::string::npos);
    // Only the member's name and opening quote are looked for, since the id differs from run to
    // run.
    EXPECT_NE(sent[0].find(R"("requestId":")"), std::string::npos);
    EXPECT_EQ(LinesWith("ready to parse ").size(), 1u);
}

TEST_F(QelLedgerThreads, ATargetIsPaidOnlyWhenTheServerAgrees) {
    StartServer();
    OpenKit();
    QelApi::AddCashWithType("PayPal", 60, Qel::CoinRuleType::Rand);
    // A copy of the target that serves for the whole test. Its verdict is not stored in it: CanBuy
    // reads the ledger at the moment of the call, so the same g0 turns buyable further down.
    const Qel::QelItem g0 = *QelApi::GetQelItemByIndex("PayPal", 0);
    Outcome refused = SubmitItem(g0);  // level 0: conditions not met
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.code, -1);
    // The `fail` message is a fixed sentence with the server's own reason joined on without a
    // space, while the log line puts " reason:" between the two.
    EXPECT_EQ(refused.message, "review is not pass right now.conditions not met");
    EXPECT_EQ(LinesWith("review is not pass right now. reason:"),
              std::vector<std::string>{"qel:review is not pass right now. reason:conditions not met"});
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 60);

    QelApi::SetLevel(10);
    for (int i = 0; i < 5; ++i) QelApi::IncShowAdNumber();
    // Checked before submitting, so that a refusal after this point could not be blamed on the
    // level, the ads or the balance.
    ASSERT_TRUE(g0.CanBuy());
    Outcome paid = SubmitItem(g0);
    ASSERT_TRUE(paid.success) << paid.message;
    // The target costs 50, so 60 - 50 leaves 10. The whole 60 was booked as random, which is why
    // the random total drops by the same amount.
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 10);
    EXPECT_FLOAT_EQ(M::GetRandCash("PayPal"), 10);
    // Brings the balance back to 60. With only 10 left the second submission could be refused for
    // want of money, and the pending review would not be what is tested.
    QelApi::AddCashWithType("PayPal", 50, Qel::CoinRuleType::Rand);
    Outcome again = SubmitItem(g0);  // one pending review per target
    EXPECT_EQ(again.message, "review is not pass right now.a review of this item is pending");
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 60);
    EXPECT_EQ(Reviews(), 1u);
}

TEST_F(QelLedgerThreads, ALostAnswerIsResentWithTheSameIdAndGivesOneReview) {
    StartServer();
    OpenKit();
    QelApi::AddCashWithType("PayPal", 30, Qel::CoinRuleType::Fixed);
    // The relay sits between the kit and the real server and loses the given number of answers,
    // here the first one only. The resend then gets through.
    QelTest::DroppingRelay relay(server->Port(), 1);
    // Only the submit address is moved to the relay. The other endpoints are kept as they were, so
    // the count of relay requests holds submissions alone.
    Vantor::ServiceEndpoints endpoints = Vantor::ServiceSettings::Current();
    endpoints.submitUrl = relay.BaseUrl() + "/submitV2_1";
    Vantor::ServiceSettings::Use(endpoints);
    ClearLog();
    const Outcome o = SubmitAll("PayPal");
    ASSERT_EQ(o.calls, 1);
    ASSERT_TRUE(o.success) << o.message;
    EXPECT_EQ(relay.Requests(), 2);
    EXPECT_EQ(LinesWith("sending it again in 2 seconds").size(), 1u);
    // Both sends were the same request.
    const auto sent = LinesWith("/submitV2_1 : ");
    ASSERT_EQ(sent.size(), 2u);
    // The logged lines do not show the ids in full, so equal lines are only part of the proof. The
    // single stored review below is what shows that the server took both sends for one request.
    EXPECT_EQ(sent[0], sent[1]);
    const auto reviews = server->Store()->Reviews(std::nullopt);
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0].reviewId, o.reviewId);
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 0);
}

TEST_F(QelLedgerThreads, WithNoAnswerAtAllItFailsAfterThreeSendsTwoSecondsApart) {
    StartServer();
    OpenKit();
    QelApi::AddCashWithType("PayPal", 30, Qel::CoinRuleType::Fixed);
    // Three lost answers use up every send the kit makes, so it ends without a verdict.
    QelTest::DroppingRelay relay(server->Port(), 3);
    Vantor::ServiceEndpoints endpoints = Vantor::ServiceSettings::Current();
    endpoints.submitUrl = relay.BaseUrl() + "/submitV2_1";
    Vantor::ServiceSettings::Use(endpoints);
    // Submits by hand and not through SubmitAll, because the moment of each send has to be noted
    // while waiting.
    Outcome o;
    QelApi::SendReviewWithAllAmount("player@example.com", "player@example.com", "PayPal", OnSuccess(o), OnFail(o));
    std::vector<double> sendTimes;
    // The predicate is run again and again during the wait and notes the time whenever the log has
    // gained a request line. It loops, so two lines that appear between two polls still give two
    // entries.
    ASSERT_TRUE(RunUntil(
        [&] {
            while (sendTimes.size() < LinesWith("/submitV2_1 : ").size()) sendTimes.push_back(Now());
            return o.calls > 0;
        },
        30));
    // Longer than the 2 seconds between sends, so a fourth send would have reached the relay by
    // the time its requests are counted.
    RunFor(5);
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.success);
    // Code 0 stands for no answer at all, as against -1 for an answer that was refused or unusable
    // and the HTTP status for a server error.
    EXPECT_EQ(o.code, 0);
    EXPECT_FALSE(o.message.empty());
    EXPECT_EQ(relay.Requests(), 3);
    ASSERT_EQ(sendTimes.size(), 3u);
    EXPECT_NEAR(sendTimes[1] - sendTimes[0], 2, 0.1);
    EXPECT_NEAR(sendTimes[2] - sendTimes[1], 2, 0.1);
    EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 30);  // nothing deducted without an answer
}

TEST_F(QelLedgerThreads, AnAnswerTheKitCannotUseFailsOnceWithMinusOne) {
    TestSupport::LoopbackServer fake;
    // The route reads `reply` and `status` by reference at each request, so a case is set up by
    // assigning both before it submits.
    std::string reply;
    int status = 200;
    fake.Routes().Post("/submitV2_1", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(reply, "text/plain");
    });
    fake.Start();
    Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::AtServer("http://127.0.0.1:" + std::to_string(fake.Port()),
                                                                    QelTest::kSecret));
    // The fake serves the submit route and nothing else, so there is no configuration to open the
    // kit with; it is only made.
    MakeKit();
    QelApi::AddCashWithType("PayPal", 30, Qel::CoinRuleType::Fixed);
    // Builds an answer the kit can decrypt, so that a case fails at the JSON it holds and not at
    // the decryption.
    const auto sealed = [](const std::string& json) { return *Engine::Cipher::EncryptToBase64(json, QelTest::kSecret); };
    struct Case {
        const char* name;
        std::string body;
        int status;
        int64_t code;
        const char* message;
    };
    // The cases follow the order in which an answer is taken apart: decryption, JSON object,
    // isSuccess, data, reviewId, timestamp. Each body is right up to the one step it is meant to
    // fail at. The last case has an empty body, and its status alone decides.
    const Case cases[] = {
        {"not base64", "%%%", 200, -1, "the answer could not be decrypted"},
        {"wrong key", *Engine::Cipher::EncryptToBase64("{}", "AAAAAAAAAAAAAAAA"), 200, -1,
         "the answer could not be decrypted"},
        {"not an object", sealed("[1]"), 200, -1, "the answer is not a JSON object"},
        {"no verdict", sealed("{}"), 200, -1, "the answer has no isSuccess"},
        {"no data", sealed(R"({"isSuccess": true})"), 200, -1, "the answer has no data"},
        {"no review id", sealed(R"({"isSuccess": true, "data": {"timestamp": 5}})"), 200, -1, "the answer has no reviewId"},
        {"no timestamp", sealed(R"({"isSuccess": true, "data": {"reviewId": "r1"}})"), 200, -1,
         "the answer has no timestamp"},
        {"refused without msg", sealed(R"({"isSuccess": false})"), 200, -1, "review is not pass right now."},
        {"server error", "", 500, 500, "HTTP 500"},
    };
    // The 30 is booked once, before the loop. Each case must leave it untouched, so a deduction in
    // one would also break the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.body;
        status = c.status;
        ClearLog();
        const Outcome o = SubmitAll("PayPal");
        EXPECT_EQ(o.calls, 1);
        EXPECT_FALSE(o.success);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(LinesWith("/submitV2_1 : ").size(), 1u);  // an answer, even a bad one, is not resent
        EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 30);
    }
}

TEST_F(QelLedgerThreads, AnAcceptedReviewsTimeMayBeAnyJsonNumber) {
    TestSupport::LoopbackServer fake;
    std::string reply;
    fake.Routes().Post("/submitV2_1", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "text/plain");
    });
    fake.Start();
    Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::AtServer("http://127.0.0.1:" + std::to_string(fake.Port()),
                                                                    QelTest::kSecret));
    MakeKit();
    struct Case {
        const char* timestamp;        // the member's JSON text
        // Kept as an optional, so one table can hold the accepted times and the refused ones.
        std::optional<int64_t> seen;  // what `success` gets; none: `fail`
    };
    // A fraction is cut off, not rounded: 1714550400.75 gives 1714550400. Text is refused even
    // when it spells a number, and so are 1e300 and 18446744073709551615, both above the largest
    // int64_t, 9223372036854775807.
    const Case cases[] = {
        {"1714550400", 1714550400},   {"1714550400.0", 1714550400}, {"1714550400.75", 1714550400},
        {"\"1714550400\"", std::nullopt}, {"1e300", std::nullopt},      {"18446744073709551615", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timestamp);
        // The time is pasted in as raw JSON text. Passing it through a number first would lose the
        // difference between 1714550400 and 1714550400.0.
        reply = *Engine::Cipher::EncryptToBase64(
            std::string(R"({"isSuccess": true, "data": {"reviewId": "r1", "timestamp": )") + c.timestamp + "}}",
            QelTest::kSecret);
        QelApi::AddCashWithType("PayPal", 5, Qel::CoinRuleType::Fixed);
        const Outcome o = SubmitAll("PayPal");
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.success, c.seen.has_value());
        if (c.seen) {
            EXPECT_EQ(o.timestamp, *c.seen);
            EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 0);
        } else {
            // A time that cannot be used is reported in the same words as one that is absent.
            EXPECT_EQ(o.message, "the answer has no timestamp");
            EXPECT_FLOAT_EQ(QelApi::GetCash("PayPal"), 5);
            // A refused case keeps its 5. Taking it back lets the next case start from 0 again, as
            // an accepted one does by itself.
            QelApi::AddCashWithType("PayPal", -5, Qel::CoinRuleType::Fixed);
        }
    }
}

// Neither a server nor a kit is started. The calls are checked with no wait between, so `fail` has
// to run before SendReviewWithAllAmount returns.
TEST_F(QelLedgerThreads, WithoutAKitASubmissionFailsAtOnce) {
    Outcome o;
    QelApi::SendReviewWithAllAmount("a@b.cc", "a@b.cc", "PayPal", OnSuccess(o), OnFail(o));
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.code, -1);
    EXPECT_EQ(o.message, "qelsdk is not init");
    // Stays empty unless Init reports a failure, and that report too has to come during the call.
    std::optional<std::string> failed;
    QelApi::Init(Info(), nullptr, [&](const std::string& m) { failed = m; });
    EXPECT_EQ(failed, "did not pass the rule");
}

}  // namespace
