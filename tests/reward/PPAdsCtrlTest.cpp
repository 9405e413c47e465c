// The ad-gated request controller with the stand-in hub: the kit is never
// open and no video is ever ready, so every request is refused at its gate
// without running the caller's init; the outcome lists follow their rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "support/LogCapture.h"

namespace {

class PPAdsCtrlTest : public ::testing::Test {
protected:
    PPAdsCtrlTest() { Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>()); }
    ~PPAdsCtrlTest() override {
        ads.RewardedAdsClosed.Clear();
        ads.RewardedAdsFail.Clear();
        ads.ClearAllPPEvent();
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    TestSupport::LogCapture log;
};

TEST_F(PPAdsCtrlTest, RequestsAreRefusedAtTheirGateWithoutRunningInit) {
    ASSERT_EQ(Brisa::BrisaHub::Instance().PPAds->CurStatus(), QelStatus::NOT_INIT);
    ASSERT_FALSE(Brisa::BrisaHub::Instance().rewordAds->HasReward());
    // A handler left from an earlier request: a refused ShowPPAds must not empty the lists.
    ads.CollectAdFinish.Add([](bool) {});

    struct Case {
        const char* name;
        std::function<void(const Brisa::PPAdsCtrl::InitCallBack&)> request;
        Engine::LogLevel level;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"ShowPPAds", [&](auto& init) { ads.ShowPPAds("FlyPP", PPCurrencyCofig::coin, init); },
         Engine::LogLevel::Warning, "当前sdk状态NOT_INIT"},
        {"ShowRewardAds", [&](auto& init) { ads.ShowRewardAds("FlyPP", init); }, Engine::LogLevel::Info,
         "没有广告填充"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        int initCalls = 0;
        c.request([&] { ++initCalls; });
        EXPECT_EQ(initCalls, 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, c.level);
        EXPECT_FALSE(ads.IsPlaying());
    }
    EXPECT_EQ(ads.CollectAdFinish.Count(), 1u);
}

TEST_F(PPAdsCtrlTest, OutcomeListsCallTheirHandlersAndEmptyAsDocumented) {
    std::vector<std::string> calls;
    ads.RewardedAdsClosed.Add([&](const std::string& unit, bool isReward, const std::string& info) {
        calls.push_back("closed " + unit + " " + (isReward ? "True" : "False") + " " + info);
        // Added during the call: kept for the next ad, not called now.
        ads.RewardedAdsClosed.Add([&](const std::string&, bool, const std::string&) { calls.push_back("next"); });
    });
    int failToken = ads.RewardedAdsFail.Add([&](const std::string&, int, const std::string&) { calls.push_back("fail"); });
    ads.OnRewardedAdsClosed("unit", true, "info");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed unit True info"}));
    EXPECT_EQ(ads.RewardedAdsClosed.Count(), 1u);
    ads.RewardedAdsFail.Remove(failToken);
    ads.OnRewardedAdsFail("unit", 3, "no fill");
    ads.OnRewardedAdsClosed("unit", false, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed unit True info", "next"}));

    // CollectAdFinish and ShowNopopEvent empty after a call; NoThanks stays
    // until ClearAllPPEvent (the next ShowPPAds).
    int collected = 0, declined = 0, animated = 0;
    ads.CollectAdFinish.Add([&](bool bSuc) { collected += bSuc ? 1 : 100; });
    ads.NoThanks.Add([&] { ++declined; });
    ads.ShowNopopEvent.Add([&](const std::string& currency, float value, const std::function<void()>& end) {
        EXPECT_EQ(currency, "PayPal");
        EXPECT_FLOAT_EQ(value, 0.25f);
        ++animated;
        end();
    });
    int booked = 0;
    for (int i = 0; i < 2; ++i) {
        ads.OnCollectAdFinish(true);
        ads.OnNoThanks();
        ads.ShowNopop("PayPal", 0.25f, [&] { ++booked; });
    }
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(declined, 2);
    EXPECT_EQ(animated, 1);
    EXPECT_EQ(booked, 1);
    ads.ClearAllPPEvent();
    EXPECT_TRUE(ads.NoThanks.Empty());
    EXPECT_FALSE(ads.IsPlaying());
}

}  // namespace
