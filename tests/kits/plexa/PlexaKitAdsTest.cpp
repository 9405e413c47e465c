// The kit's ads over the mediation stand-in, its notices arriving on the
// service's worker thread: a rewarded video watched to the end or closed
// early, no fill with its back-off, a display failure, an interstitial
// closed, and the attribution listener.

#include <gtest/gtest.h>

#include "PlexaKitTestSupport.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "kits/plexa/AttributionHelper.h"

using namespace PlexaTest;
using Plexa::PlexaKit;

namespace {

// Drives the adapter the way a game would: show an ad, run frames by hand, tap the overlay.
// Results are then read from three places: the notices in `game.heard`, the load lines of the
// captured log and the analytics records still queued.
class PlexaKitAdsThreads : public KitFixture {
protected:
    // One listener serves both kinds of ad, so `game.heard` holds their notices in one common
    // order. The tests call this once the kit exists.
    void Listen() {
        Adapter().SetPlexaKitRewardedVideoListener(&game);
        Adapter().SetPlexaKitInterstitialAdListener(&game);
    }
    // Taps a part of the overlay as a player would: its close button, or the
    // promo card's play button (a click on the ad).
    void TapOverlay(const char* part) {
        // The overlay is looked up anew for each tap, so a tap with no ad on view fails here. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        Engine::Entity* overlay = Engine::Entity::Find(Engine::AdOverlay::kRootName);
        ASSERT_NE(overlay, nullptr);
        Engine::Entity* target = overlay->FindDescendant(part);
        ASSERT_NE(target, nullptr) << part;
        // The tap is given to the event system as a screen point worked out from the target, not
        // as a direct call on the button.
        Engine::EventSystem::Current()->Tap(*Engine::EventSystem::ScreenPointOf(*target));
        // The tests check the listener and the log straight after a tap, so the frame in which it
        // takes effect is run here.
        Frame();
    }
    void TapClose() { TapOverlay(Engine::AdOverlay::kCloseButtonName); }
    GameListener game;
};

TEST_F(PlexaKitAdsThreads, RewardedVideoWatchedToTheEndGivesTheReward) {
    StartKit();
    Listen();
    ASSERT_TRUE(Adapter().HasReward());
    // Counted before the show, so the check after the close measures only the reload and not the
    // load made at the start.
    const size_t loads = LinesWith("[reward]try to load reward rw_unit");
    Adapter().ShowReward("PPReward");
    Frame();
    EXPECT_EQ(game.heard, std::vector<std::string>{"start rw_unit info"});
    // Showing the ad does not earn the reward. The flag is still false after one frame and turns
    // true within the five seconds run next.
    EXPECT_FALSE(Adapter().rewardCon.isReward);
    RunFor(5);
    EXPECT_TRUE(Adapter().rewardCon.isReward);
    TapClose();
    // The close notice itself carries the outcome, so the whole list is compared: one start, one
    // close, in that order, and nothing between them.
    EXPECT_EQ(game.heard, (std::vector<std::string>{"start rw_unit info", "closed rw_unit reward"}));
    // The next one loads at once.
    EXPECT_EQ(LinesWith("[reward]try to load reward rw_unit"), loads + 1);
    const auto shows = Queued("ad_show");
    ASSERT_EQ(shows.size(), 1u);
    const auto params = shows[0].Params();
    EXPECT_EQ(params.at("adtype"), "reward");
    EXPECT_EQ(params.at("unitId"), "rw_unit");
    EXPECT_EQ(params.at("network_firm_id"), "77");
    EXPECT_EQ(params.at("network_name"), "ClawPromo");
    // The reload was only asked for at the close; a second of frames gives it time to fill.
    RunFor(1);
    EXPECT_TRUE(Adapter().HasReward());
}

TEST_F(PlexaKitAdsThreads, ClosedEarlyGivesNoReward) {
    StartKit();
    Listen();
    Adapter().ShowReward("PPReward");
    // Two seconds is short of the reward, where the test above runs five before it closes the ad.
    RunFor(2);
    TapClose();
    EXPECT_EQ(game.heard, (std::vector<std::string>{"start rw_unit info", "closed rw_unit no reward"}));
    // The ad shown is used up and its replacement has not come back in the frame of the close.
    EXPECT_FALSE(Adapter().HasReward());
}

TEST_F(PlexaKitAdsThreads, NoFillBacksOffAndASuccessResetsTheWait) {
    Engine::AdSettings none = Engine::AdSettings::NoFill();
    none.latency = 0;
    // Set before the kit is made, so that its very first loads already fail.
    Engine::AdMediation::Shared().Configure(none);
    WriteConfig(kConfig);
    // MakeKit rather than StartKit: after StartKit the first loads are already in the log, and
    // step() could no longer note the frames they were asked for in.
    MakeKit();
    Listen();
    // The rewarded and the interstitial controller back off alike.
    struct Kind {
        const char* loadLine;
        std::function<void()> show;
        // Functions, not stored numbers, so that each check reads the controller's count at that
        // moment.
        std::function<int()> retryAttempt;
        std::vector<int64_t> loads;  // frames at which a load was asked for
    };
    Kind kinds[] = {
        {"[reward]try to load reward rw_unit", [this] { Adapter().ShowReward("PPReward"); },
         [this] { return Adapter().rewardCon.retryAttempt; }, {}},
        {"[inter]try to load inter in_unit", [this] { Adapter().ShowInterstitial("PPNoThanks"); },
         [this] { return Adapter().interCon.retryAttempt; }, {}},
    };
    // Runs one frame and notes its number for each kind whose log shows more load lines than were
    // noted so far. Both kinds are watched in the same frame because their waits run side by side.
    auto step = [&] {
        Frame();
        for (Kind& k : kinds) {
            if (LinesWith(k.loadLine) > k.loads.size()) k.loads.push_back(FrameNo());
        }
    };
    while (kinds[0].loads.size() < 8 || kinds[1].loads.size() < 8) step();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.loadLine);
        // Each wait starts in the frame the failure comes back (one frame after
        // its load, the latency being 0) and lasts its seconds exactly.
        std::vector<int64_t> gaps;
        // For example, a load in frame 100 fails in frame 101 and the next load comes in frame
        // 221: 221 - 100 - 1 = 120 frames, or 2 s. Eight loads give seven gaps.
        for (size_t i = 1; i < 8; ++i) gaps.push_back(k.loads[i] - k.loads[i - 1] - 1);
        // The wait doubles from 2 s with each failure and stops growing at 64 s, which is why the
        // last two gaps are equal.
        EXPECT_EQ(gaps, (std::vector<int64_t>{2 * 60, 4 * 60, 8 * 60, 16 * 60, 32 * 60, 64 * 60, 64 * 60}));
    }
    const auto fails = Queued("ad_load_fail");
    ASSERT_FALSE(fails.empty());
    // The code is reported as text, and the message is present even when it is empty; at() would
    // throw if either key were left out.
    EXPECT_EQ(fails[0].Params().at("code"), "204");
    EXPECT_EQ(fails[0].Params().at("message"), "");
    EXPECT_EQ(fails[0].Params().at("adtype"), "reward");

    // A fill resets the count: after the next show, the first failure waits 2 s again.
    Engine::AdSettings fill;
    fill.latency = 0;
    // A unit fills only through a load, and its controller may be in a wait of up to 64 s, so the
    // loop below keeps running frames until both ads are there.
    Engine::AdMediation::Shared().Configure(fill);
    while (!Adapter().HasReward() || !Adapter().HasInterstitial()) step();
    // The two ads already loaded can still be shown; it is the reloads after their closing that
    // now fail.
    Engine::AdMediation::Shared().Configure(none);
    for (Kind& k : kinds) {
        SCOPED_TRACE(k.loadLine);
        EXPECT_EQ(k.retryAttempt(), 0);
        k.show();
        Frame();
        // Counted after the show and before the close, so the one extra line expected below can
        // come only from closing the ad.
        const size_t before = LinesWith(k.loadLine);
        TapClose();
        ASSERT_EQ(LinesWith(k.loadLine), before + 1);
        // TapClose ran the frame in which the reload was asked for, so this is that load's own
        // frame.
        const int64_t reload = FrameNo();
        while (LinesWith(k.loadLine) == before + 1) Frame();
        // The same sum as above: a reload in frame R fails in R + 1, and the retry comes in R +
        // 121. Had the count not been reset, the wait would be longer.
        EXPECT_EQ(FrameNo() - reload - 1, 2 * 60);
        // The retry has just been asked for and its own failure comes a frame later, so only the
        // first failure is counted here.
        EXPECT_EQ(k.retryAttempt(), 1);
    }
}

// Only a rewarded placement longer than 3 characters brings the controller
// up; a shorter one leaves it without ads for the run.
TEST_F(PlexaKitAdsThreads, RewardedPlacementOfThreeCharactersOrFewerHasNoAds) {
    struct Case {
        const char* id;
        bool hasInit;
    };
    for (const Case c : {Case{"", false}, Case{"rw1", false}, Case{"rw12", true}}) {
        SCOPED_TRACE(std::string("'") + c.id + "'");
        NewApplication();
        std::string config = kConfig;
        config.replace(config.find("rw_unit"), 7, c.id);
        StartKit(config);
        EXPECT_EQ(Adapter().rewardCon.hasInit, c.hasInit);
        EXPECT_EQ(Adapter().HasReward(), c.hasInit);
        EXPECT_EQ(Adapter().rewardCon.GetLoadingStatus(),
                  c.hasInit ? Plexa::LoadingStatus::SUCCESS : Plexa::LoadingStatus::FAILED);
        EXPECT_EQ(LinesWith(std::string("[reward]try to load reward ") + c.id), c.hasInit ? 1u : 0u);
        ClearLog();
    }
}

TEST_F(PlexaKitAdsThreads, DisplayFailureReloadsAtOnce) {
    StartKit();
    Listen();
    // The interstitial takes the screen first, so that the rewarded ad, though loaded, cannot be
    // displayed.
    Adapter().ShowInterstitial("PPNoThanks");
    Frame();
    const size_t loads = LinesWith("[reward]try to load reward rw_unit");
    Adapter().ShowReward("PPReward");  // another ad is on view
    Frame();
    // The rewarded ad gives a failure notice with its code and an empty message, and no start
    // notice before it.
    EXPECT_EQ(game.heard, (std::vector<std::string>{"inter show in_unit", "fail rw_unit -23 ''"}));
    // The new load is asked for in the frame of the failure, without the back-off that follows a
    // failed load.
    EXPECT_EQ(LinesWith("[reward]try to load reward rw_unit"), loads + 1);
}

TEST_F(PlexaKitAdsThreads, InterstitialCloseLoadsTheNext) {
    StartKit();
    Listen();
    ASSERT_TRUE(Adapter().HasInterstitial());
    const size_t loads = LinesWith("[inter]try to load inter in_unit");
    Adapter().ShowInterstitial("PPNoThanks");
    Frame();
    // An ad counts as used once it is shown, not once it is closed.
    EXPECT_FALSE(Adapter().HasInterstitial());
    RunFor(1);
    TapClose();
    EXPECT_EQ(game.heard, (std::vector<std::string>{"inter show in_unit", "inter close in_unit"}));
    // The close asks for the next load in its own frame; the second run after this lets it fill.
    EXPECT_EQ(LinesWith("[inter]try to load inter in_unit"), loads + 1);
    RunFor(1);
    EXPECT_TRUE(Adapter().HasInterstitial());
    EXPECT_EQ(Queued("ad_show").at(0).Params().at("adtype"), "interstitial");
}

// Every kind of ad reports its loads, load failures, shows and clicks with
// their parameters: the ad's facts first (for shows and clicks), then the
// mediation type, the unit and the ad type.
TEST_F(PlexaKitAdsThreads, AdEventsCarryTheirParameters) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The part shared by all these events. The pairs stay in a vector because their order is
    // checked as well as their values.
    auto facts = [](const char* unit, const char* adtype) {
        return Pairs{{"mediationType", "max"}, {"unitId", unit}, {"adtype", adtype}};
    };
    // Copies the parameters of every queued record of that name, in queue order, so a missing,
    // extra or reordered one fails the comparison.
    auto events = [this](const char* event) {
        std::vector<Pairs> out;
        for (const auto& item : Queued(event)) {
            const Plexa::PlexaKitParams p = item.Params();
            out.emplace_back(p.begin(), p.end());
        }
        return out;
    };
    StartKit();
    Listen();
    EXPECT_EQ(events("ad_load"), (std::vector<Pairs>{facts("rw_unit", "reward"), facts("in_unit", "interstitial"),
                                                     facts("bn_unit", "banner")}));
    // A click on each full-screen ad (the overlay's play button).
    struct Shown {
        std::function<void()> show;
        const char* unit;
        const char* adtype;
        const char* placement;
    };
    const Shown shown[] = {
        {[this] { Adapter().ShowReward("PPReward"); }, "rw_unit", "reward", "promo-reward"},
        {[this] { Adapter().ShowInterstitial("PPNoThanks"); }, "in_unit", "interstitial", "promo-interstitial"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.adtype);
        // Drops what was queued before, so the checks below see the records of this one ad only.
        Analytics().queues.clear();
        // Read while the ad is still loaded, since showing it uses it up. Its source id goes into
        // two expected values: an id of 5 gives "gold-rush-claw-5" and "5".
        const Engine::AdInfo ad = Engine::AdMediation::Shared().GetAdInfo(s.unit);
        s.show();
        Frame();
        // The click has to come before the close, while the overlay still has its play button.
        TapOverlay("playBtn");
        TapClose();
        Pairs expected{{"network_name", "ClawPromo"},
                       {"creative_id", "gold-rush-claw-" + std::to_string(ad.adSourceId)},
                       {"network_firm_id", "77"},
                       {"adsource_id", std::to_string(ad.adSourceId)},
                       {"network_placement_id", s.placement}};
        const Pairs unitFacts = facts(s.unit, s.adtype);
        expected.insert(expected.end(), unitFacts.begin(), unitFacts.end());
        // One show and one click, with identical parameters; the reload started by the close adds
        // to neither list.
        EXPECT_EQ(events("ad_show"), std::vector<Pairs>{expected});
        EXPECT_EQ(events("ad_click"), std::vector<Pairs>{expected});
    }
    EXPECT_EQ(std::count(game.heard.begin(), game.heard.end(), "clicked rw_unit"), 1);
    EXPECT_EQ(std::count(game.heard.begin(), game.heard.end(), "inter click in_unit"), 1);

    // Nothing fills: every unit reports code 204 and an empty message.
    NewApplication();
    Engine::AdMediation::Shared().Configure(Engine::AdSettings::NoFill());
    StartKit();
    auto failed = [&](const char* unit, const char* adtype) {
        Pairs p = facts(unit, adtype);
        // A failure has no ad to describe, so only the code and the message follow the unit's
        // part.
        p.insert(p.end(), {{"code", "204"}, {"message", ""}});
        return p;
    };
    EXPECT_EQ(events("ad_load_fail"), (std::vector<Pairs>{failed("rw_unit", "reward"),
                                                          failed("in_unit", "interstitial"),
                                                          failed("bn_unit", "banner")}));
}

TEST_F(PlexaKitAdsThreads, AttributionListenerIsCalledOnce) {
    struct Case {
        const char* option;  // nullptr: organic
        Plexa::AttributionInfo expected;
        // The campaign as "attr_on" carries it (when not the listener's).
        const char* campaignInEvent = nullptr;
    };
    const Case cases[] = {
        {nullptr, {"Organic", "", "", ""}},
        {"ads_net,spring,site9", {"ads_net", "spring", "site9", ""}},
        // The service's bytes go to the listener as they came; the event
        // replaces the one that is not UTF-8 (it used to throw, and the
        // listener never heard of the install).
        {"ads_net,spr\xffing,site9", {"ads_net", "spr\xffing", "site9", ""}, "spr\xef\xbf\xbd" "ing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "organic");
        NewApplication();
        Engine::AttributionSettings settings;
        if (c.option) {
            ASSERT_FALSE(Engine::AttributionSettings::Parse(c.option, settings));
        }
        Engine::Attribution::Shared().Configure(settings);
        WriteConfig(kConfig);
        PlexaKit* kit = MakeKit();
        std::vector<Plexa::AttributionInfo> calls;
        kit->SetAttributionInfoListener([&](const Plexa::AttributionInfo& info) { calls.push_back(info); });
        RunFor(0.5);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].network, c.expected.network);
        EXPECT_EQ(calls[0].campaign, c.expected.campaign);
        EXPECT_EQ(calls[0].adgroup, c.expected.adgroup);
        // A second delivery is ignored; a listener set later is not called again.
        kit->Attribution().OnConversionData(Engine::Attribution::Shared().MakeConversionData());
        kit->SetAttributionInfoListener([&](const Plexa::AttributionInfo& info) { calls.push_back(info); });
        EXPECT_EQ(calls.size(), 1u);
        const auto on = Queued("attr_on");
        ASSERT_EQ(on.size(), 1u);
        const auto params = on[0].Params();
        EXPECT_EQ(params.at("network"), c.expected.network);
        EXPECT_EQ(params.at("campaign"), c.campaignInEvent ? c.campaignInEvent : c.expected.campaign);
        EXPECT_EQ(params.at("adgroup"), c.expected.adgroup);
        EXPECT_EQ(params.at("createive"), "");
        EXPECT_EQ(params.at("attr_id"), Engine::Attribution::Shared().DeviceId());
        EXPECT_EQ(params.at("attr_name"), "ClawTrack");
        EXPECT_EQ(kit->GetAttributionInfo()->network, c.expected.network);
    }
}

TEST_F(PlexaKitAdsThreads, ListenerSetAfterTheDeliveryIsCalledAtOnce) {
    PlexaKit* kit = StartKit();
    // Makes sure the delivery is already over, so the call counted below can come only from
    // setting the listener.
    ASSERT_TRUE(kit->GetAttributionInfo());
    int calls = 0;
    kit->SetAttributionInfoListener([&](const Plexa::AttributionInfo& info) {
        ++calls;
        EXPECT_EQ(info.network, "Organic");
    });
    // No frame runs between setting the listener and this check: the call is made inside
    // SetAttributionInfoListener.
    EXPECT_EQ(calls, 1);
}

}  // namespace
