// The game's ad wrappers and listeners over the real ads kit (the game's own
// configuration) and the ad mediation stand-in, whose notices arrive on its
// worker thread: the music pauses while an ad is on view, a watched video
// counts for the cash-out targets whose three-day window has started and for
// the kit's ledger only while the cash-reward kit is open, an empty unit
// becomes the last ad entry, a destroyed requester hears nothing, and a
// missing adapter is survived.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/wrappers/ZoSimpleBannerAds.h"
#include "ads/wrappers/ZoSimpleIntersAds.h"
#include "ads/wrappers/ZoSimpleRewardAds.h"
#include "config/assets/AssetsManager.h"
#include "config/audio/AudioConfig.h"
#include "config/audio/AudioManager.h"
#include "config/audio/InstallAudio.h"
#include "config/settings/SettingData.h"
#include "engine/media/AudioSource.h"
#include "engine/services/AdOverlay.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "kits/plexa/PlexaKitTestSupport.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/PPWidgetConfig.h"
#include "support/RewardStubs.h"

namespace {

using Brisa::PPWidgetConfig;

// The game's rewarded unit (StreamingAssets/PlexaKitConfig.json).
constexpr const char* kRewardUnit = "cm_reward_main";
constexpr const char* kInterUnit = "cm_inter_main";

// A facade whose status and item lists the test sets.
class Facade : public TestSupport::StubQelPPAds {
public:
    QelStatus status = QelStatus::QEL_OPEN;
    std::map<std::string, std::vector<Brisa::QelItem>> items;

    QelStatus CurStatus() const override { return status; }
    std::vector<Brisa::QelItem> GetAllItems(const std::string& currency) const override {
        auto it = items.find(currency);
        return it == items.end() ? std::vector<Brisa::QelItem>{} : it->second;
    }
};

// A requester that is an engine object, as the game's panels are; it notes
// what it hears in the test's list, which outlives it.
class Requester : public Engine::Component,
                  public Brisa::IRewardedAdsPlayer,
                  public Brisa::IIntersAdsPlayer,
                  public Brisa::IBannerAdsPlayer {
public:
    std::vector<std::string>* heard = nullptr;

    void onRewardedVideoAdPlayStart(const std::string& unit, const Plexa::CallbackInfo* info) override {
        heard->push_back("start " + unit + (info ? " info" : ""));
    }
    void onRewardedVideoAdPlayFail(const std::string& unit, const std::string& code, const std::string& msg) override {
        heard->push_back("fail " + unit + " " + code + " '" + msg + "'");
    }
    void onRewardedVideoAdPlayClosed(const std::string& unit, bool isReward, const Plexa::CallbackInfo*) override {
        heard->push_back("closed " + unit + (isReward ? " reward" : " no reward"));
    }
    void onRewardedVideoAdPlayClicked(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("clicked " + unit);
    }
    void onInterstitialAdShow(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("inter show " + unit);
    }
    void onInterstitialAdClose(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("inter close " + unit);
    }
    void onInterstitialAdClick(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("inter click " + unit);
    }
    void onAdImpress(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("banner impress " + unit);
    }
    void onAdClick(const std::string& unit, const Plexa::CallbackInfo*) override {
        heard->push_back("banner click " + unit);
    }
};

std::string Key(const char* prefix, const std::string& currency, const std::string& name) {
    return std::string(prefix) + "_" + currency + "_" + name;
}

class AdWrappersThreads : public PlexaTest::KitFixture {
protected:
    // The hub is made before any Application, so it brings no kit of its
    // own into a test's scene; each test makes its wrappers on it.
    static void SetUpTestSuite() { Brisa::BrisaHub::Instance(); }

    AdWrappersThreads() {
        // The build's streaming assets: the game's ads configuration and its sounds.
        Engine::ContentPaths::ResetOverrides();
        Vantor::SettingData::Unload();
        Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>());
        Vantor::AssetsManager::ProvideToGI();
        Vantor::InstallAudio();
        savedFacade = hub.PPAds;
        hub.PPAds = &facade;
        audio = Engine::Entity::Create("AudioManager")->AddComponent<Vantor::AudioManager>();
        audio->PlayBGM(Vantor::AudioConfig::BGM, true);
    }
    ~AdWrappersThreads() override {
        hub.PPAds = savedFacade;
        Engine::Prefs::CloseShared();
        Vantor::SettingData::Unload();
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }

    // The kit from the template's component, with its ads loaded.
    void StartGameKit() {
        MakeKit();
        RunFor(1.2);
        ASSERT_TRUE(Adapter().HasReward());
        ASSERT_TRUE(Adapter().HasInterstitial());
    }
    Requester* MakeRequester() {
        Requester* r = Engine::Entity::Create("Requester")->AddComponent<Requester>();
        r->heard = &heard;
        return r;
    }
    void TapClose() {
        Engine::Entity* overlay = Engine::Entity::Find(Engine::AdOverlay::kRootName);
        ASSERT_NE(overlay, nullptr);
        Engine::Entity* close = overlay->FindDescendant(Engine::AdOverlay::kCloseButtonName);
        ASSERT_NE(close, nullptr);
        Engine::EventSystem::Current()->Tap(*Engine::EventSystem::ScreenPointOf(*close));
        Frame();
    }
    // Shows a rewarded video, lets it run `seconds` and closes it; then
    // waits for the next one to load.
    void WatchReward(Brisa::ZoSimpleRewardAds& ads, Brisa::IRewardedAdsPlayer* player, double seconds) {
        ads.ShowReward(player, "PPReward");
        Frame();
        EXPECT_TRUE(music().IsPaused()) << "paused when the video starts";
        RunFor(seconds);
        TapClose();
        EXPECT_TRUE(music().IsPlaying()) << "playing again once the video closed";
        RunFor(1.2);
    }
    Engine::AudioSource& music() { return *audio->audioBackground(); }
    Engine::Prefs& prefs() { return Engine::Prefs::Shared(); }

    Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
    Brisa::IQelPPAds* savedFacade = nullptr;
    Facade facade;
    Vantor::AudioManager* audio = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdWrappersThreads, WatchedVideoCountsForStartedTargetsAndTheKitsLedger) {
    StartGameKit();
    facade.items["PayPal"] = {{"PayPal", "g0", 10, {}}, {"PayPal", "g1", 50, {}}};
    facade.items["Amazon"] = {{"Amazon", "g0", 5, {}}};
    facade.items["iPhone12"] = {{"iPhone12", "g0", 1, {}}};
    // g0 of PayPal and Amazon have started their three-day window; PayPal's
    // g1 has not; a phone-puzzle target is never counted.
    for (const char* currency : {"PayPal", "Amazon", "iPhone12"}) {
        prefs().SetString(Key(PPWidgetConfig::startPPThreeDayDateKey, currency, "g0"), "20240501");
    }
    prefs().SetString(Key(PPWidgetConfig::startPPThreeDayDateKey, "PayPal", "g1"), "");
    prefs().SetInt(Key(PPWidgetConfig::ppAdCountKey, "PayPal", "g0"), 2);
    const int32_t adsBefore = Qel::QelApi::GetShowAdNumber();

    Brisa::ZoSimpleRewardAds ads(hub);
    Requester* requester = MakeRequester();
    WatchReward(ads, requester, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{std::string("start ") + kRewardUnit + " info",
                                               std::string("closed ") + kRewardUnit + " reward"}));
    EXPECT_EQ(ads.GetAdEntry(), "PPReward");

    // What reached the disk.
    Engine::Prefs::CloseShared();
    EXPECT_EQ(prefs().GetInt(Key(PPWidgetConfig::ppAdCountKey, "PayPal", "g0")), 3);
    EXPECT_EQ(prefs().GetInt(Key(PPWidgetConfig::ppAdCountKey, "Amazon", "g0")), 1);
    EXPECT_FALSE(prefs().HasKey(Key(PPWidgetConfig::ppAdCountKey, "PayPal", "g1")));
    EXPECT_FALSE(prefs().HasKey(Key(PPWidgetConfig::ppAdCountKey, "iPhone12", "g0")));
    EXPECT_EQ(Qel::QelApi::GetShowAdNumber(), adsBefore + 1);
}

TEST_F(AdWrappersThreads, NothingIsCountedWithoutARewardOrWhileTheKitIsNotOpen) {
    StartGameKit();
    facade.items["PayPal"] = {{"PayPal", "g0", 10, {}}};
    prefs().SetString(Key(PPWidgetConfig::startPPThreeDayDateKey, "PayPal", "g0"), "20240501");
    const std::string countKey = Key(PPWidgetConfig::ppAdCountKey, "PayPal", "g0");
    Brisa::ZoSimpleRewardAds ads(hub);
    Requester* requester = MakeRequester();
    struct Case {
        const char* name;
        QelStatus status;
        double watched;  // seconds before the close; the video runs 5
        const char* closed;
    };
    const Case cases[] = {
        {"closed early", QelStatus::QEL_OPEN, 2, " no reward"},
        {"kit closed", QelStatus::QEL_CLOSE, 5, " reward"},
        {"kit starting", QelStatus::INITING, 5, " reward"},
        {"kit never started", QelStatus::NOT_INIT, 5, " reward"},
    };
    const int32_t adsBefore = Qel::QelApi::GetShowAdNumber();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        facade.status = c.status;
        heard.clear();
        WatchReward(ads, requester, c.watched);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[1], std::string("closed ") + kRewardUnit + c.closed);
        EXPECT_FALSE(prefs().HasKey(countKey));
        EXPECT_EQ(Qel::QelApi::GetShowAdNumber(), adsBefore);
    }
}

// The kit may report an empty unit: every rewarded callback then carries the
// entry of the last show instead; a unit it does report passes unchanged.
TEST_F(AdWrappersThreads, EmptyUnitBecomesTheLastAdEntry) {
    facade.status = QelStatus::NOT_INIT;
    Brisa::ZoSimpleRewardAds ads(hub);
    Requester* requester = MakeRequester();
    ads.ShowReward(requester, "PPBoxReward");
    ads.ShowReward(requester, "PPNoThanks");
    Brisa::ZoSimpleRewardedAdListener& listener = ads.rewordedAdsListener;
    for (const char* unit : {"", "unit-7"}) {
        SCOPED_TRACE(unit);
        heard.clear();
        listener.onRewardedVideoAdPlayStart(unit, nullptr);
        listener.onRewardedVideoAdPlayFail(unit, "204", "");
        listener.onRewardedVideoAdPlayClicked(unit, nullptr);
        listener.onRewardedVideoAdPlayClosed(unit, false, nullptr);
        const std::string u = *unit ? unit : "PPNoThanks";
        EXPECT_EQ(heard, (std::vector<std::string>{"start " + u, "fail " + u + " 204 ''", "clicked " + u,
                                                   "closed " + u + " no reward"}));
    }
}

TEST_F(AdWrappersThreads, CallbackOfADestroyedRequesterIsDroppedWithALogLine) {
    StartGameKit();
    facade.items["PayPal"] = {{"PayPal", "g0", 10, {}}};
    prefs().SetString(Key(PPWidgetConfig::startPPThreeDayDateKey, "PayPal", "g0"), "20240501");
    Brisa::ZoSimpleRewardAds rewardAds(hub);
    Brisa::ZoSimpleIntersAds intersAds(hub);

    // The panel that asked for the video closes while it runs.
    Requester* gone = MakeRequester();
    rewardAds.ShowReward(gone, "PPReward");
    Frame();
    Engine::Entity::DestroyImmediate(&gone->GetEntity());
    RunFor(5);
    ClearLog();
    TapClose();
    EXPECT_EQ(heard, std::vector<std::string>{std::string("start ") + kRewardUnit + " info"});
    EXPECT_EQ(LinesWith("ZoSimpleRewardAds: onRewardedVideoAdPlayClosed dropped"), 1u);
    // The video was watched all the same: the music and the counters go on.
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(prefs().GetInt(Key(PPWidgetConfig::ppAdCountKey, "PayPal", "g0")), 1);

    // Likewise for an interstitial; a later requester hears its own ad.
    Requester* goneToo = MakeRequester();
    RunFor(1.2);
    intersAds.ShowInterstitial(goneToo, "PPNoThanks");
    Frame();
    Engine::Entity::DestroyImmediate(&goneToo->GetEntity());
    RunFor(3);
    TapClose();
    EXPECT_EQ(LinesWith("ZoSimpleIntersAds: onInterstitialAdClose dropped"), 1u);
    heard.clear();
    Requester* next = MakeRequester();
    RunFor(1.2);
    rewardAds.ShowReward(next, "PPReward");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{std::string("start ") + kRewardUnit + " info"});
}

TEST_F(AdWrappersThreads, InterstitialPausesTheMusicWhileShownAndForwardsItsUnit) {
    StartGameKit();
    Brisa::ZoSimpleIntersAds ads(hub);
    Requester* requester = MakeRequester();
    ASSERT_TRUE(ads.HasInterstitial());
    ads.ShowInterstitial(requester, "PPNoThanks");
    Frame();
    EXPECT_TRUE(music().IsPaused());
    // A click leaves the music as it is.
    ads.intersAdsListener.onInterstitialAdClick(kInterUnit, nullptr);
    EXPECT_TRUE(music().IsPaused());
    RunFor(3);
    TapClose();
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_EQ(heard, (std::vector<std::string>{std::string("inter show ") + kInterUnit,
                                               std::string("inter click ") + kInterUnit,
                                               std::string("inter close ") + kInterUnit}));
}

TEST_F(AdWrappersThreads, BannerCallbacksGoToTheBannerRequester) {
    StartGameKit();
    Brisa::ZoSimpleBannerAds ads(hub);
    Requester* requester = MakeRequester();
    ads.ShowBanner(requester, Plexa::BannerPos::BOTTOM);
    ads.adsListener.onAdImpress("cm_banner_bottom", nullptr);
    ads.adsListener.onAdClick("cm_banner_bottom", nullptr);
    ads.RemoveBanner();
    EXPECT_EQ(heard, (std::vector<std::string>{"banner impress cm_banner_bottom", "banner click cm_banner_bottom"}));
    EXPECT_TRUE(music().IsPlaying()) << "banners leave the music alone";
}

// Destroy unregisters: later ads of the kit reach no wrapper, and the
// music plays on under them.
TEST_F(AdWrappersThreads, DestroyedWrappersHearNoMoreAds) {
    StartGameKit();
    Brisa::ZoSimpleRewardAds rewardAds(hub);
    Brisa::ZoSimpleIntersAds intersAds(hub);
    Requester* requester = MakeRequester();
    rewardAds.ShowReward(requester, "PPReward");
    Frame();
    RunFor(5);
    TapClose();
    rewardAds.Destroy();
    intersAds.Destroy();
    heard.clear();
    RunFor(1.2);
    Adapter().ShowReward("PPReward");
    Frame();
    RunFor(5);
    TapClose();
    Adapter().ShowInterstitial("PPNoThanks");
    Frame();
    EXPECT_TRUE(music().IsPlaying());
    EXPECT_TRUE(heard.empty());
}

// Without the ads kit there are no ads and no crash; once the kit is up, the
// next show registers the listener with it.
TEST_F(AdWrappersThreads, WrappersMadeBeforeTheKitWorkOnceItIsUp) {
    ASSERT_EQ(Plexa::PlexaKitAd::Instance(), nullptr);
    ClearLog();
    Brisa::ZoSimpleRewardAds rewardAds(hub);
    Brisa::ZoSimpleIntersAds intersAds(hub);
    Brisa::ZoSimpleBannerAds bannerAds(hub);
    EXPECT_EQ(LinesWith("the ads kit has no adapter"), 3u);
    Requester* requester = MakeRequester();
    EXPECT_FALSE(rewardAds.HasReward());
    EXPECT_FALSE(intersAds.HasInterstitial());
    rewardAds.ShowReward(requester, "PPReward");
    intersAds.ShowInterstitial(requester, "PPNoThanks");
    bannerAds.ShowBanner(requester, Plexa::BannerPos::TOP);
    bannerAds.HideBanner();
    Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(rewardAds.GetAdEntry(), "PPReward");

    StartGameKit();
    EXPECT_TRUE(rewardAds.HasReward());
    rewardAds.ShowReward(requester, "PPReward");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{std::string("start ") + kRewardUnit + " info"});
}

}  // namespace
