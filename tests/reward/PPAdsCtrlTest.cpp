// The ad-gated request controller over stand-in wrappers and a stand-in
// facade put into the hub: its gates, the callbacks it forwards to its
// handler lists, and the requests the kit answers without a dialog, which
// end in NoThanks instead of leaving the requester waiting.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/CallbackInfo.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "support/LogCapture.h"
#include "support/RewardStubs.h"

namespace {

using Qel::CanShowResult;
using Qel::CoinRuleType;
using Qel::PickCondition;

// A facade that is open and answers every request with `answer`,
// remembering who asked; and wrappers whose readiness a test sets.
class Stand : public TestSupport::StubQelPPAds, public TestSupport::StubRewardAds, public Brisa::IZoSimpleIntersAds {
public:
    // Takes the place of all three hub entries. The hub is shared by the whole process, so the
    // former pointers are kept and put back in the destructor; otherwise later tests would reach a
    // destroyed object.
    Stand() {
        Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
        saved = {hub.PPAds, hub.rewordAds, hub.intersAds};
        hub.PPAds = this;
        hub.rewordAds = this;
        hub.intersAds = this;
    }
    ~Stand() override {
        Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
        hub.PPAds = saved.kit;
        hub.rewordAds = saved.reward;
        hub.intersAds = saved.inters;
    }
    QelStatus CurStatus() const override { return status; }
    // For a nopop answer the player is called back before this returns, so its handlers must be in
    // place when the request is made. The callback handed over raises `booked`, which therefore
    // counts finished animations, not requests.
    CanShowResult SendEvent(Brisa::IQelPPAdsPlayer* player, const std::string& currency,
                            const std::string& eventName) override {
        requests.push_back(currency + " " + eventName);
        asker = player;
        if (answer.canShow && answer.pickCondition == PickCondition::nopop && player) {
            player->ShowNopop(currency, answer.value, [this] { ++booked; });
        }
        return answer;
    }
    bool HasReward() const override { return videoReady; }
    // Notes the request and reports nothing back. The tests play the ad network themselves by
    // calling the controller's start, close and fail callbacks. ShowInterstitial writes the same
    // `entry`, so one check for an empty string covers both kinds.
    void ShowReward(Brisa::IRewardedAdsPlayer* player, const std::string& adEntry) override {
        entry = adEntry;
        rewardPlayer = player;
    }
    bool HasInterstitial() const override { return interReady; }
    void ShowInterstitial(Brisa::IIntersAdsPlayer* player, const std::string& adEntry) override {
        entry = adEntry;
        interPlayer = player;
    }
    void Destroy() override {}

    QelStatus status = QelStatus::QEL_OPEN;
    CanShowResult answer = CanShowResult::Success("PayPal", true, PickCondition::ad, CoinRuleType::Rand, 0.5f);
    bool videoReady = true, interReady = true;
    std::vector<std::string> requests;
    Brisa::IQelPPAdsPlayer* asker = nullptr;
    Brisa::IRewardedAdsPlayer* rewardPlayer = nullptr;
    Brisa::IIntersAdsPlayer* interPlayer = nullptr;
    int booked = 0;

private:
    // The member order matters: the constructor fills this from a braced list in the order kit,
    // reward, inters.
    struct {
        Brisa::IQelPPAds* kit;
        Brisa::IZoSimpleRewardAds* reward;
        Brisa::IZoSimpleIntersAds* inters;
    } saved{};
};

class PPAdsCtrlTest : public ::testing::Test {
protected:
    PPAdsCtrlTest() { Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>()); }
    // The lists are emptied before the closing callbacks run, because leftover handlers hold
    // references to locals of a test body that has already ended. `stand` is a member and still
    // exists here, so the hub stays valid during these calls.
    ~PPAdsCtrlTest() override {
        ads.RewardedAdsClosed.Clear();
        ads.RewardedAdsFail.Clear();
        ads.IntersAdsClose.Clear();
        ads.ClearAllPPEvent();
        // Whatever a test left on screen ends, so the next starts idle.
        ads.onRewardedVideoAdPlayClosed("", false, nullptr);
        ads.onInterstitialAdClose("", nullptr);
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }
    // One controller serves all the tests, so its handler lists and playing state carry over
    // unless they are cleared.
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    Stand stand;
    TestSupport::LogCapture log;
};

TEST_F(PPAdsCtrlTest, EachGateStopsARequestBeforeItsInitAndItsAd) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(const Brisa::PPAdsCtrl::InitCallBack&)> request;
        Engine::LogLevel level;
        std::string line;
    };
    auto video = [&](auto& init) { ads.ShowRewardAds("qwer", init); };
    auto inter = [&](auto& init) { ads.ShowInterstAds("PPNoThanks", init); };
    auto cash = [&](auto& init) { ads.ShowPPAds("ItemPP", PPCurrencyCofig::coin, init); };
    // The start callback alone puts the controller into the playing state; no request has to come
    // before it.
    auto playing = [&] { ads.onRewardedVideoAdPlayStart("unit", nullptr); };
    // A running ad and a kit that is not open are warnings, while an ad that is not loaded is
    // logged as information. The cash request also names the status that stopped it.
    const std::vector<Case> cases = {
        {"video while playing", playing, video, Engine::LogLevel::Warning, "广告未结束"},
        {"interstitial while playing", playing, inter, Engine::LogLevel::Warning, "广告未结束"},
        {"cash while playing", playing, cash, Engine::LogLevel::Warning, "广告未结束"},
        {"no video", [&] { stand.videoReady = false; }, video, Engine::LogLevel::Info, "没有广告填充"},
        {"no interstitial", [&] { stand.interReady = false; }, inter, Engine::LogLevel::Info, "没有广告填充"},
        {"kit not started", [&] { stand.status = QelStatus::NOT_INIT; }, cash, Engine::LogLevel::Warning,
         "当前sdk状态NOT_INIT"},
        {"kit closed", [&] { stand.status = QelStatus::QEL_CLOSE; }, cash, Engine::LogLevel::Warning,
         "当前sdk状态QEL_CLOSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand.status = QelStatus::QEL_OPEN;
        stand.videoReady = stand.interReady = true;
        stand.entry.clear();
        stand.requests.clear();
        // Ends the video that an earlier case left playing. Without it, the later cases would be
        // stopped by the playing gate and never reach their own.
        ads.onRewardedVideoAdPlayClosed("", false, nullptr);
        // A handler of an earlier request: a refused ShowPPAds must not empty the lists.
        ads.CollectAdFinish.Add([](bool) {});
        c.arrange();
        // Comes after the arranging step, so that the single line expected below can come only
        // from the request.
        log.Clear();
        int inits = 0;
        c.request([&] { ++inits; });
        // The init callback is where a requester adds its handlers, so a refused request must not
        // run it: those handlers would wait for an ad that never comes.
        EXPECT_EQ(inits, 0);
        EXPECT_EQ(stand.entry, "");
        EXPECT_TRUE(stand.requests.empty());
        EXPECT_EQ(ads.CollectAdFinish.Count(), 1u);
        ads.CollectAdFinish.Clear();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, c.level);
    }
}

TEST_F(PPAdsCtrlTest, AVideoRunsItsHandlersOnceAndOnlyTheControllersOwnAdsCountAsPlaying) {
    std::vector<std::string> calls;
    ads.ShowRewardAds("MultipleReward", [&] {
        calls.push_back("init");
        // Added inside the init callback, which is the place for a requester's handlers. The text
        // built here records unit, reward flag and whether info was passed, so one comparison
        // checks all three.
        ads.RewardedAdsClosed.Add([&](const std::string& unit, bool isReward, const Plexa::CallbackInfo* info) {
            calls.push_back("closed " + unit + (isReward ? " True" : " False") + (info ? " info" : ""));
            // Added during the call: kept for the next video, not called now.
            ads.RewardedAdsClosed.Add([&](const std::string&, bool, const Plexa::CallbackInfo*) { calls.push_back("next"); });
        });
    });
    EXPECT_EQ(stand.entry, "MultipleReward");
    EXPECT_EQ(stand.rewardPlayer, &ads);
    // A request does not count as playing. The state changes with the start callback, and a click
    // leaves it as it is.
    EXPECT_FALSE(ads.IsPlaying()) << "not before the video starts";
    ads.onRewardedVideoAdPlayStart("unit", nullptr);
    EXPECT_TRUE(ads.IsPlaying());
    ads.onRewardedVideoAdPlayClicked("unit", nullptr);
    EXPECT_TRUE(ads.IsPlaying());
    Plexa::CallbackInfo info;
    ads.onRewardedVideoAdPlayClosed("unit", true, &info);
    EXPECT_FALSE(ads.IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "closed unit True info"}));
    // A second close without a new request reaches only what was added since.
    ads.onRewardedVideoAdPlayClosed("unit", false, nullptr);
    // The close before this one ran the handler added during the first call, and this one finds
    // the list empty. The calls are then "init", "closed unit True info" and "next", three in all.
    ads.onRewardedVideoAdPlayClosed("unit", false, nullptr);
    EXPECT_EQ(calls.back(), "next");
    EXPECT_EQ(calls.size(), 3u);

    // A failed video clears the playing state and runs its fail list once;
    // its close handlers go with it, so a later video does not pay them.
    int fails = 0, staleCloses = 0;
    ads.ShowRewardAds("qwer", [&] {
        ads.RewardedAdsClosed.Add([&](const std::string&, bool, const Plexa::CallbackInfo*) { ++staleCloses; });
        ads.RewardedAdsFail.Add([&](const std::string&, const std::string& code, const std::string& message) {
            EXPECT_EQ(code, "-5");
            EXPECT_EQ(message, "no fill");
            ++fails;
        });
    });
    ads.onRewardedVideoAdPlayFail("unit", "-5", "no fill");
    // Repeated to show that the fail list was emptied by the first call: `fails` stays at 1.
    ads.onRewardedVideoAdPlayFail("unit", "-5", "no fill");
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(ads.IsPlaying());
    int laterCloses = 0;
    ads.ShowRewardAds("MultipleReward", [&] {
        ads.RewardedAdsClosed.Add([&](const std::string&, bool, const Plexa::CallbackInfo*) { ++laterCloses; });
        // Shares `fails` with the earlier handler, so if it outlived its own video's close, the
        // failure reported further down would raise the count to 2.
        ads.RewardedAdsFail.Add([&](const std::string&, const std::string&, const std::string&) { ++fails; });
    });
    ads.onRewardedVideoAdPlayStart("unit", nullptr);
    ads.onRewardedVideoAdPlayClosed("unit", true, nullptr);
    EXPECT_EQ(staleCloses, 0);
    EXPECT_EQ(laterCloses, 1);
    // Nor does a closed video's fail handler wait for the next one's failure.
    ads.ShowRewardAds("qwer", [] {});
    ads.onRewardedVideoAdPlayFail("unit", "-5", "no fill");
    EXPECT_EQ(fails, 1);

    // An interstitial: shown counts as playing, its close runs its list once.
    int closes = 0;
    ads.ShowInterstAds("PPNoThanks", [&] {
        ads.IntersAdsClose.Add([&](const std::string& unit, const Plexa::CallbackInfo*) {
            EXPECT_EQ(unit, "inter");
            ++closes;
        });
    });
    EXPECT_EQ(stand.interPlayer, &ads);
    ads.onInterstitialAdShow("inter", nullptr);
    EXPECT_TRUE(ads.IsPlaying());
    // The playing state is shared between the two kinds of ad: an interstitial on screen holds
    // back a video, and the init that would report a failure is not run.
    ads.ShowRewardAds("qwer", [&] { ADD_FAILURE() << "no video over an interstitial"; });
    ads.onInterstitialAdClick("inter", nullptr);
    ads.onInterstitialAdClose("inter", nullptr);
    // A second close finds the list empty, so `closes` stays at 1.
    ads.onInterstitialAdClose("inter", nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.IsPlaying());
}

// Each row sets the kit's answer and counts what the requester hears. NoThanks is expected inside
// the ShowPPAds call itself, since the counts are read right after it with nothing run in between.
TEST_F(PPAdsCtrlTest, ACashRequestWithNoDialogToAnswerItEndsInNoThanks) {
    struct Case {
        const char* name;
        CanShowResult answer;
        const char* currency;
        bool handlerAnimates;
        int noThanks, animated, booked;
    };
    const auto ok = [](PickCondition pick) {
        return CanShowResult::Success("PayPal", true, pick, CoinRuleType::Rand, 0.5f);
    };
    // A permitted answer is not enough to spare the requester a NoThanks. The ad answer gives none
    // for PayPal, which has a dialog, but one for iPhone12, which has none; a nopop gives one
    // unless a handler takes it over.
    const Case cases[] = {
        {"refused", CanShowResult::Fail("block by rate 80 70"), "PayPal", false, 1, 0, 0},
        {"double", ok(PickCondition::doubleRule), "PayPal", false, 1, 0, 0},
        {"nopop with nobody to animate it", ok(PickCondition::nopop), "PayPal", false, 1, 0, 0},
        {"nopop animated by a handler", ok(PickCondition::nopop), "PayPal", true, 0, 1, 1},
        {"a video for a currency without a dialog", ok(PickCondition::ad), "iPhone12", false, 1, 0, 0},
        {"a video: the dialog answers", ok(PickCondition::ad), "PayPal", false, 0, 0, 0},
        {"direct: the dialog answers", ok(PickCondition::direct), "Amazon", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand.answer = c.answer;
        stand.booked = 0;
        int noThanks = 0, animated = 0;
        // The init runs before the kit is asked. The nopop row depends on this: the stand calls
        // ShowNopop during the request, and a handler added later would miss it.
        ads.ShowPPAds("LevelPP", c.currency, [&] {
            ads.NoThanks.Add([&] { ++noThanks; });
            if (c.handlerAnimates) {
                ads.ShowNopopEvent.Add([&](const std::string&, float value, const std::function<void()>& done) {
                    EXPECT_FLOAT_EQ(value, 0.5f);
                    ++animated;
                    // Tells the kit that the animation is over, which is what raises `booked`. In
                    // the row without a handler nobody calls it, and the count stays 0.
                    done();
                });
            }
        });
        EXPECT_EQ(stand.requests.back(), std::string(c.currency) + " LevelPP");
        EXPECT_EQ(stand.asker, &ads);
        EXPECT_EQ(noThanks, c.noThanks);
        EXPECT_EQ(animated, c.animated);
        EXPECT_EQ(stand.booked, c.booked);
        // Holds for the video rows too: being allowed to show an ad does not start one.
        EXPECT_FALSE(ads.IsPlaying());
    }
}

TEST_F(PPAdsCtrlTest, TheDialogsAnswersFollowTheirListRules) {
    int collected = 0, declined = 0;
    ads.ShowPPAds("ItemPP", PPCurrencyCofig::coin, [&] {
        // The weights make one number tell both things: 1 means a single successful call, a second
        // success would give 2, and a failure would add 100.
        ads.CollectAdFinish.Add([&](bool bSuc) { collected += bSuc ? 1 : 100; });
        ads.NoThanks.Add([&] { ++declined; });
    });
    // CollectAdFinish empties after a call; NoThanks stays until the next ShowPPAds.
    for (int i = 0; i < 2; ++i) {
        ads.OnCollectAdFinish(true);
        ads.OnNoThanks();
    }
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(declined, 2);
    // The new request empties NoThanks and its init adds nothing, so the call after it reaches
    // nobody and `declined` remains 2.
    ads.ShowPPAds("ItemPP", PPCurrencyCofig::coin, [] {});
    ads.OnNoThanks();
    EXPECT_EQ(declined, 2);
}

}  // namespace
