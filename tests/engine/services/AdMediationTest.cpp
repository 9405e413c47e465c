// The ad mediation stand-in on the fixed clock: loads finish after their
// latency and fill by the seeded generator, notices arrive on the service's
// worker thread in time for the frame's dispatcher, a shown video is the
// full-screen overlay that counts down, rewards and closes, and nothing below
// it takes a tap. Also the settings text and the attribution stand-in.

#include "engine/services/AdMediation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/AdSettings.h"
#include "engine/services/Attribution.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/UiTestSupport.h"

using namespace Engine;

namespace {

// Like a real listener: notes each notice on the worker, hands it to the main
// thread, where the test reads it with the frame it arrived in.
class Recorder : public AdMediationListener {
public:
    // Takes the constructing thread as the main one, so a Recorder has to be made on the thread
    // that steps the app.
    explicit Recorder(Dispatcher& dispatcher) : dispatcher_(dispatcher), main_(std::this_thread::get_id()) {}

    void OnInitialized() override { Note("initialised"); }
    void OnLoaded(const AdInfo& i) override { Note("loaded " + i.unitId); }
    void OnLoadFailed(AdFormat, const std::string& unit, int code) override {
        Note("load failed " + unit + " " + std::to_string(code));
    }
    void OnDisplayed(const AdInfo& i) override { Note("displayed " + i.unitId); }
    void OnDisplayFailed(const AdInfo& i, int code) override {
        Note("display failed " + i.unitId + " " + std::to_string(code));
    }
    void OnClicked(const AdInfo& i) override { Note("clicked " + i.unitId); }
    void OnHidden(const AdInfo& i) override { Note("hidden " + i.unitId); }
    void OnReceivedReward(const AdInfo& i) override { Note("reward " + i.unitId); }

    // Filled only by the closures the dispatcher runs, so the test can read it between frames
    // without a lock. The two counters below are atomic because Note changes them on the calling
    // thread.
    std::vector<std::string> seen;  // main thread
    std::atomic<int> onMainThread{0};
    std::atomic<int> total{0};

private:
    // Counts the notice where it arrives, then queues the text for the dispatcher. The frame
    // number is read when the closure runs, so "@61" is the frame of delivery, not the moment the
    // service raised the notice. The closure holds a bare this, so the recorder must outlive what
    // it has queued.
    void Note(std::string what) {
        ++total;
        if (std::this_thread::get_id() == main_) ++onMainThread;
        dispatcher_.Enqueue([this, what] {
            seen.push_back(what + " @" + std::to_string(Application::Current().GetTime().Frame()));
        });
    }
    Dispatcher& dispatcher_;
    std::thread::id main_;
};

class AdMediationThreads : public UiTest::UiFixture {
protected:
    AdMediationThreads() {
        // The service is one shared object for the whole process, so it is cleared before use as
        // well as after. The listener has to be set before Initialize, or the first notice would
        // have no one to go to; the single frame then delivers it as "initialised @1". The exact
        // frame numbers in the tests rest on this start.
        service.Reset();
        service.Configure(AdSettings{});
        service.Seed(0);
        service.WaitForNotices(true);
        recorder = std::make_shared<Recorder>(app->MainThread());
        service.SetListener(recorder);
        service.SetSdkKey("test-key");
        service.Initialize();
        Frames(1);
    }
    ~AdMediationThreads() override {
        // Runs before the recorder and the app in the base class are destroyed, so the service
        // lets go of this test while both still exist.
        service.Reset();
        service.Configure(AdSettings{});
    }

    // A root of the kept scene by name, leaving out what waits for the flush.
    Entity* KeptRoot(const std::string& name) const {
        Scene& kept = app->Scenes().KeptScene();
        for (size_t i = 0; i < kept.RootCount(); ++i) {
            // Skipping marked roots makes a closed overlay read as null at once, even within the
            // frame that closed it. If several roots share the name, the first one wins.
            if (kept.Root(i)->Name() == name && !kept.Root(i)->IsMarkedForDestroy()) return kept.Root(i);
        }
        return nullptr;
    }
    Entity* Overlay() const { return KeptRoot(AdOverlay::kRootName); }
    std::string CountdownText() const {
        // Gives an empty string both when no overlay is open and when it has no countdown line, so
        // a failed comparison shows "" in either case.
        Entity* line = Overlay() ? Overlay()->FindChild("countdown") : nullptr;
        return line ? line->GetComponent<TextLabel>()->GetText() : "";
    }
    void Click(Entity& target) {
        // The target must have a screen point, since the result is dereferenced unchecked. The tap
        // takes effect in the step that follows, so each Click moves the frame count on by one.
        Events().Tap(*EventSystem::ScreenPointOf(target));
        app->Step();
    }
    // Steps until `frame` is the last completed frame.
    void RunTo(int64_t frame) {
        while (app->GetTime().Frame() < frame) app->Step();
    }

    AdMediation& service = AdMediation::Shared();
    std::shared_ptr<Recorder> recorder;
};

TEST_F(AdMediationThreads, RewardedVideoCountsDownRewardsAndCloses) {
    service.LoadAd(AdFormat::Rewarded, "rw");  // at 1/60 s: due at 61/60 s
    RunTo(60);
    EXPECT_FALSE(service.IsReady("rw"));
    RunTo(61);
    EXPECT_TRUE(service.IsReady("rw"));
    const AdInfo info = service.GetAdInfo("rw");
    EXPECT_EQ(info.networkFirmId, AdMediation::kNetworkFirmId);
    EXPECT_EQ(info.networkPlacement, "promo-reward");
    ASSERT_FALSE(info.addition.empty());

    service.ShowAd("rw");
    // The overlay exists as soon as ShowAd returns, while the displayed notice is delivered with
    // the next frame, 62.
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(service.ShowingFormat(), AdFormat::Rewarded);
    EXPECT_EQ(CountdownText(), "Reward in 5 s");
    // Frame 302 is 241 frames after the opening, about 4.02 s. The 0.98 s left is rounded up to "1
    // s", and the extra frame keeps the check off the exact boundary.
    RunTo(62 + 4 * 60);  // 4 s and a frame in
    EXPECT_EQ(CountdownText(), "Reward in 1 s");
    Entity* close = Overlay()->FindChild(AdOverlay::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    // The button is there from the start, but its label stays empty until the video has run out.
    EXPECT_EQ(close->FindChild("label")->GetComponent<TextLabel>()->GetText(), "");
    // Frame 361 is 61 + 300. The reward comes with the end of the video, in this very frame, and
    // not with the closing.
    RunTo(61 + 5 * 60);  // opened at 61/60 s, ends 5 s later
    EXPECT_TRUE(service.ShownVideoFinished());
    EXPECT_EQ(close->FindChild("label")->GetComponent<TextLabel>()->GetText(), "Close");

    Click(*close);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(service.ShowingFormat().has_value());
    // Showing uses up the loaded ad, so the unit needs another LoadAd before it can be shown
    // again.
    EXPECT_FALSE(service.IsReady("rw"));
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"initialised @1", "loaded rw @61", "displayed rw @62",
                                                        "reward rw @361", "hidden rw @362"}));
    // All five notices came from a thread other than the one stepping the app. The total equals
    // the length of the list above, so none was still waiting in the dispatcher.
    EXPECT_EQ(recorder->onMainThread, 0);
    EXPECT_EQ(recorder->total, 5);
}

TEST_F(AdMediationThreads, NoFillAndDisplayFailures) {
    // With no fill the load still takes its full latency, and fails with code 204 at frame 61. The
    // ShowAd in between is refused with -24 and does not disturb the pending load.
    service.Configure(AdSettings::NoFill());
    service.LoadAd(AdFormat::Rewarded, "rw");
    service.ShowAd("rw");  // still loading: not ready
    RunTo(61);
    EXPECT_FALSE(service.IsReady("rw"));

    service.Configure(AdSettings{});
    // Both loads start at frame 61 with the default latency of 1 s, so both are due at 121.
    service.LoadAd(AdFormat::Rewarded, "rw");
    service.LoadAd(AdFormat::Interstitial, "in");
    RunTo(121);
    service.ShowAd("in");
    service.ShowAd("rw");  // another ad is up; the rewarded one keeps its ad
    app->Step();
    EXPECT_TRUE(service.IsReady("rw"));
    // An interstitial promises no reward in its text and runs for 3 s here, where the rewarded
    // video ran for 5.
    EXPECT_EQ(CountdownText(), "Ends in 3 s");
    // A unit that already holds an ad does not wait out the latency again: the notice is delivered
    // with the next frame, 123.
    service.LoadAd(AdFormat::Rewarded, "rw");  // holds an ad: reported loaded again
    app->Step();
    EXPECT_EQ(recorder->seen,
              (std::vector<std::string>{"initialised @1", "display failed rw -24 @2", "load failed rw 204 @61",
                                        "loaded rw @121", "loaded in @121", "displayed in @122",
                                        "display failed rw -23 @122", "loaded rw @123"}));
}

TEST_F(AdMediationThreads, NothingBelowTheOverlayTakesATapAndClosingEarlyGivesNoReward) {
    Entity* canvas = MakeCanvas("GameCanvas", 10, Canvas::Mode::ScreenOverlay);
    Entity* below = MakeImage(canvas, "field", {0, 0}, {1080, 2340});
    int taps = 0;
    // The button covers the whole screen under the overlay, so a tap that got through at any of
    // the points below would be counted.
    below->AddComponent<Button>()->AddListener([&] { ++taps; });
    service.LoadAd(AdFormat::Rewarded, "rw");
    RunTo(61);
    service.ShowAd("rw");
    for (Vec2 at : {Vec2{0, 0}, Vec2{-500, -1100}, Vec2{450, -1100}, Vec2{0, 600}}) {
        Entity* hit = HitAt(at);
        ASSERT_NE(hit, nullptr);
        std::string path = hit->Path();
        // rfind with position 0 can only match at the start, so this asks whether the path begins
        // with the overlay's root name.
        EXPECT_EQ(path.rfind("AdOverlay", 0), 0u) << path;
        // Each of these taps takes one frame, which brings the count from 61 to 65. None of them
        // lands on a working button, as the single click at 66 in the list below shows.
        TapAt(at);
    }
    EXPECT_EQ(taps, 0);
    // A click on the ad is reported but leaves the overlay open, so the close button can still be
    // found on the next line. Closing at frame 67, far short of the 5 s, gives hidden without a
    // reward.
    Click(*Overlay()->FindChild("card/playBtn"));
    Click(*Overlay()->FindChild(AdOverlay::kCloseButtonName));
    EXPECT_EQ(Overlay(), nullptr);
    // The same tap now reaches the button, which proves that the overlay had been holding the
    // earlier ones back.
    TapAt({0, 0});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"initialised @1", "loaded rw @61", "displayed rw @62",
                                                        "clicked rw @66", "hidden rw @67"}));
}

TEST_F(AdMediationThreads, SeededFillDrawsRepeat) {
    // Seeds the generator anew and returns one character per load, '1' for a fill and '0' for
    // none. With no latency a load is settled by the single step after it.
    auto draws = [&](std::uint64_t seed) {
        AdSettings half;
        half.fill = 0.5;
        half.latency = 0;
        service.Configure(half);
        service.Seed(seed);
        std::string outcome;
        for (int i = 0; i < 24; ++i) {
            service.LoadAd(AdFormat::Interstitial, "in");
            app->Step();
            outcome += service.IsReady("in") ? '1' : '0';
            // A filled ad has to be spent before the next round, because LoadAd on a unit that
            // holds one only reports it again and would draw nothing. OverlayClosed ends the
            // showing directly, without a tap on the button.
            if (service.IsReady("in")) {
                service.ShowAd("in");
                service.OverlayClosed();
            }
        }
        return outcome;
    };
    const std::string first = draws(7);
    EXPECT_EQ(draws(7), first);
    // Both outcomes must occur in the 24 draws; otherwise two equal strings would prove nothing
    // about the seed.
    EXPECT_NE(first.find('0'), std::string::npos) << first;
    EXPECT_NE(first.find('1'), std::string::npos) << first;
}

TEST_F(AdMediationThreads, BannerStripShowsHidesAndGoes) {
    // No LoadAd is needed for a banner: creating it starts the load, which arrives at frame 61
    // like the others. ShowBanner before that is remembered and takes effect on arrival.
    service.CreateBanner("bn", BannerPosition::BottomCenter);
    service.SetBannerBackground("bn", Color::White());
    service.ShowBanner("bn");  // shows once loaded
    EXPECT_FALSE(service.BannerVisible("bn"));
    RunTo(61);
    EXPECT_TRUE(service.BannerVisible("bn"));
    Entity* strip = KeptRoot("AdBanner");
    ASSERT_NE(strip, nullptr);
    Click(*strip->FindChild("strip"));
    service.HideBanner("bn");
    EXPECT_FALSE(service.BannerVisible("bn"));
    service.DestroyBanner("bn");
    app->Step();
    EXPECT_EQ(KeptRoot("AdBanner"), nullptr);
    // Showing and hiding a banner sends no notices; only the load and the click are reported.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"initialised @1", "loaded bn @61", "clicked bn @62"}));
}

TEST(AdSettingsText, AppliesKnownKeysAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        double fill, latency, video;
    };
    // Each case starts from the defaults: fill 1, latency 1, video 5. Refused text must leave all
    // three as they were, even when an earlier pair was good: "fill=0.5,colour=red" still ends
    // with fill 1.
    const Case cases[] = {
        {"fill=0.5", true, 0.5, 1, 5},
        {"fill=1,latency=0,video=0.5", true, 1, 0, 0.5},
        {" latency = 2 , video=30", true, 1, 2, 30},
        {"fill=1.5", false, 1, 1, 5},
        {"fill=-0.1", false, 1, 1, 5},
        {"latency=-1", false, 1, 1, 5},
        {"latency=601", false, 1, 1, 5},
        {"video=0", false, 1, 1, 5},
        {"video=abc", false, 1, 1, 5},
        {"fill=0.5,colour=red", false, 1, 1, 5},
        {"speed=2", false, 1, 1, 5},
        {"fill", false, 1, 1, 5},
        {"", false, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdSettings s;
        const std::optional<std::string> error = AdSettings::Apply(c.text, s);
        EXPECT_EQ(!error.has_value(), c.ok) << error.value_or("");
        EXPECT_DOUBLE_EQ(s.fill, c.fill);
        EXPECT_DOUBLE_EQ(s.latency, c.latency);
        EXPECT_DOUBLE_EQ(s.video, c.video);
    }
}

class AttributionService : public UiTest::UiFixture {
protected:
    // The attribution object is shared too, so the last case's settings are cleared for the tests
    // that follow.
    ~AttributionService() override { Attribution::Shared().Configure({}); }
};

TEST_F(AttributionService, DeliversOnceATenthOfASecondAfterStart) {
    struct Case {
        const char* option;  // nullptr: organic
        Attribution::ConversionData expected;
    };
    // A part missing from the option leaves its key out of the data altogether instead of giving
    // it an empty value. "ads_net" alone yields neither campaign nor af_siteId.
    const Case cases[] = {
        {nullptr, {{"af_status", "Organic"}, {"af_message", "organic install"}, {"is_first_launch", "true"}}},
        {"ads_net,spring,site9",
         {{"af_status", "Non-organic"}, {"media_source", "ads_net"}, {"campaign", "spring"}, {"af_siteId", "site9"},
          {"is_first_launch", "true"}}},
        {"ads_net", {{"af_status", "Non-organic"}, {"media_source", "ads_net"}, {"is_first_launch", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "organic");
        AttributionSettings settings;
        if (c.option) {
            // Parse returns an error, so a false result means the text was accepted.
            ASSERT_FALSE(AttributionSettings::Parse(c.option, settings));
        }
        Attribution::Shared().Configure(settings);
        Entity* object = Entity::Create("InternalObject");
        std::vector<std::pair<int64_t, Attribution::ConversionData>> got;
        const int64_t start = app->GetTime().Frame();
        Attribution::Shared().Start(*object, [&](const Attribution::ConversionData& d) {
            got.emplace_back(app->GetTime().Frame() - start, d);
        }, nullptr);
        // Twenty frames run well past the sixth, at which the data is due, so a second delivery
        // would show up in the count.
        Frames(20);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, 6);  // 0.1 s
        EXPECT_EQ(got[0].second, c.expected);
        Entity::Destroy(object);
    }
    AttributionSettings settings;
    // Refused are empty text, a first part left empty, and more than three parts.
    EXPECT_TRUE(AttributionSettings::Parse("", settings));
    EXPECT_TRUE(AttributionSettings::Parse(",camp", settings));
    EXPECT_TRUE(AttributionSettings::Parse("a,b,c,d", settings));
}

}  // namespace

namespace {

// The overlay through the real renderer: the dark backdrop over the game,
// the cream card in the middle, the red close button in the top corner.
TEST_F(AdMediationThreads, OverlayDrawsAboveTheGame) {
    // Half the 1080 x 2340 layout in each direction, which is why the lambda below halves its
    // coordinates before reading a pixel.
    auto surface = RenderSurface::CreateOffscreen(540, 1170);
    ASSERT_NE(surface, nullptr);
    Renderer renderer(*surface);
    Entity* canvas = MakeCanvas("GameCanvas", 10, Canvas::Mode::ScreenOverlay);
    MakeImage(canvas, "field", {0, 0}, {1080, 2340})->GetComponent<Image>()->SetColor(Color{0, 1, 0, 1});
    service.LoadAd(AdFormat::Rewarded, "rw");
    RunTo(61);
    service.ShowAd("rw");
    RunTo(61 + 30);
    renderer.Draw();
    // Saves the picture for viewing when the variable names a file; the checks do not depend on
    // it.
    if (const char* out = std::getenv("CLAWMINER_AD_PICTURE")) surface->SavePng(out);
    auto at = [&](float lx, float ly) { return *surface->PixelAt(static_cast<int>(lx / 2), static_cast<int>(ly / 2)); };
    const Color corner = at(20, 2320);  // backdrop over the green field
    // The field is pure green at full strength, so a value below 0.2 means that the backdrop hides
    // most of it.
    EXPECT_LT(corner.g, 0.2f);
    const Color card = at(540, 1350);  // the card's cream below its picture
    EXPECT_GT(card.r, 0.9f);
    EXPECT_GT(card.g, 0.85f);
    // Layout point (950, 105), which is pixel (475, 52) on the half-size surface.
    const Color close = at(1080 - 40 - 90, 50 + 55);  // the close button's red disc, left of its cross
    EXPECT_GT(close.r, 0.8f);
    EXPECT_LT(close.g, 0.5f);
}

}  // namespace
