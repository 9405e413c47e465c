/*
 * Connects the mediation service to the three ad controllers. Init registers a relay and starts
 * the service; the initialised notice, once on the main thread, sets the controllers up with the
 * placements Init stored. Later notices take the same path and are routed by ad format, or by
 * placement id for a failed show. Calls from the game go straight to the matching controller.
 */
#include "kits/plexa/MaxAdapter.h"

#include "ads/PlexaKitMediation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "kits/plexa/PlexaKitConfig.h"

namespace Plexa {
namespace {
// Null until SetInstance runs. This plain pointer does not keep the adapter alive.
AdapterInterface* g_instance = nullptr;
}  // namespace

AdapterInterface* PlexaKitAd::Instance() { return g_instance; }
void PlexaKitAd::SetInstance(AdapterInterface* adapter) { g_instance = adapter; }

// Hears the service on its worker thread and re-queues every notice onto the
// main thread. The adapter may be gone by the time a queued notice runs; the
// weak handle then drops it.
class MaxAdapter::Relay : public Engine::AdMediationListener {
public:
    // The dispatcher is kept by reference and the adapter by weak handle, so the service's hold on
    // the relay does not prolong the adapter's life.
    Relay(Engine::Dispatcher& dispatcher, std::weak_ptr<MaxAdapter> adapter)
        : dispatcher_(dispatcher), adapter_(std::move(adapter)) {}

    void OnInitialized() override {
        Post([](MaxAdapter& a) { a.OnInitialized(); });
    }
    void OnLoaded(const Engine::AdInfo& info) override {
        Post([info](MaxAdapter& a) { a.OnLoaded(info); });
    }
    // The format travels as an int because that is what the adapter's OnLoadFailed takes; it is
    // cast back there.
    void OnLoadFailed(Engine::AdFormat format, const std::string& unitId, int code) override {
        Post([format, unitId, code](MaxAdapter& a) { a.OnLoadFailed(static_cast<int>(format), unitId, code); });
    }
    void OnDisplayed(const Engine::AdInfo& info) override {
        Post([info](MaxAdapter& a) { a.OnDisplayed(info); });
    }
    void OnDisplayFailed(const Engine::AdInfo& info, int code) override {
        Post([info, code](MaxAdapter& a) { a.OnDisplayFailed(info, code); });
    }
    void OnClicked(const Engine::AdInfo& info) override {
        Post([info](MaxAdapter& a) { a.OnClicked(info); });
    }
    void OnHidden(const Engine::AdInfo& info) override {
        Post([info](MaxAdapter& a) { a.OnHidden(info); });
    }
    void OnReceivedReward(const Engine::AdInfo& info) override {
        Post([info](MaxAdapter& a) { a.OnReceivedReward(info); });
    }

private:
    template <class F>
    void Post(F work) {
        // Runs on the service's thread, so it only copies the weak handle and queues. Each
        // notice's lambda captures its data by value, since the service's references may be gone
        // when the work runs.
        dispatcher_.Enqueue([adapter = adapter_, work = std::move(work)] {
            // The locked pointer keeps the adapter alive until the handler returns, even if the
            // handler makes the last other owner let go.
            if (std::shared_ptr<MaxAdapter> a = adapter.lock()) work(*a);
        });
    }
    Engine::Dispatcher& dispatcher_;
    std::weak_ptr<MaxAdapter> adapter_;
};

// Ownership by shared_ptr is required: without it weak_from_this in Init would give an empty
// handle and the relay would drop every notice.
std::shared_ptr<MaxAdapter> MaxAdapter::Create(Engine::Component& mono) {
    return std::shared_ptr<MaxAdapter>(new MaxAdapter(mono));
}

// The banner controller takes no component because it schedules no reload waits of its own.
MaxAdapter::MaxAdapter(Engine::Component& mono) : rewardCon(mono), interCon(mono) {}

MaxAdapter::~MaxAdapter() {
    // After this no notice reaches the relay, so its dispatcher is never used again.
    if (listening_) Engine::AdMediation::Shared().SetListener(nullptr);
}

// In the editor channel it returns before anything is stored or registered, so `listening_` stays
// false and the destructor leaves the service's listener alone.
void MaxAdapter::Init(const PlexaKitConfig& config, EditorChannel channel) {
    if (channel == EditorChannel::Editor) {
        Engine::Log::Info("skip init max");
        return;
    }
    // Kept as members because SetUpAd needs them only later, when the initialised notice arrives
    // and `config` may no longer exist.
    rewardPlacement_ = config.rewardPlacementId;
    interPlacement_ = config.interstitialPlacementId;
    bannerPlacement_ = config.bannePlacementId;
    debug_ = config.debug;
    Engine::AdMediation& service = Engine::AdMediation::Shared();
    // Registered before Initialize so that the initialised notice, which the whole set-up depends
    // on, finds a listener.
    service.SetListener(std::make_shared<Relay>(Engine::Application::Current().MainThread(), weak_from_this()));
    listening_ = true;
    service.SetSdkKey(config.toponKey);
    service.SetVerboseLogging(config.debug);
    service.Initialize();
}

void MaxAdapter::OnInitialized() {
    Engine::Log::Info("init the MAX sdk success");
    if (debug_) Engine::AdMediation::Shared().ShowDebugger();
    SetUpAd();
    Engine::Log::Info("init the max sdk and setup finish");
}

// Must wait for the initialised notice, since a controller's Init already calls the service: the
// interstitial one starts a load and the banner one creates its banner. Those two skip an empty
// placement and stay switched off.
void MaxAdapter::SetUpAd() {
    rewardCon.Init(rewardPlacement_);
    interCon.Init(interPlacement_);
    bannerCon.Init(bannerPlacement_);
}

void MaxAdapter::SetPlexaKitRewardedVideoListener(PlexaKitRewardedVideoListener* listener) {
    rewardCon.SetPlexaKitRewardedVideoListener(listener);
}
void MaxAdapter::SetPlexaKitInterstitialAdListener(PlexaKitInterstitialAdListener* listener) {
    interCon.SetPlexaKitInterstitialAdListener(listener);
}
// The controller stores the pointer without owning it, so the listener must stay alive while
// registered; nullptr unregisters it. This works before Init too, because the controller exists
// from construction.
void MaxAdapter::SetPlexaKitBannerAdListener(PlexaKitBannerAdListener* listener) {
    bannerCon.SetPlexaKitBannerAdListener(listener);
}

bool MaxAdapter::HasReward() const { return rewardCon.HasReward(); }
void MaxAdapter::ShowReward(const std::string& adEntry) { rewardCon.ShowReward(adEntry); }
bool MaxAdapter::HasInterstitial() const { return interCon.HasInterstitial(); }
// The entry name is dropped here; only ShowReward passes it on to its controller.
void MaxAdapter::ShowInterstitial(const std::string&) { interCon.ShowInterstitial(); }
void MaxAdapter::ShowOrReShowBanner(BannerPos pos) { bannerCon.ShowOrReShowBanner(pos); }
void MaxAdapter::HideBanner() { bannerCon.HideBanner(); }
void MaxAdapter::RemoveBanner() { bannerCon.RemoveBanner(); }
std::string MaxAdapter::GetMediationType() const { return PlexaKitMediation::TYPE; }
std::string MaxAdapter::GetMediationVersion() const { return PlexaKitMediation::VERSION; }

// Asked afresh on each call. For interstitials, success means an ad is ready to show at this
// moment.
PlexaKitParams MaxAdapter::GetLoadingStatusSummary() const {
    PlexaKitParams summary;
    summary["reward"] = LoadingStatusName(rewardCon.GetLoadingStatus());
    summary["inter"] = LoadingStatusName(interCon.GetLoadingStatus());
    summary["banner"] = LoadingStatusName(bannerCon.GetLoadingStatus());
    return summary;
}

void MaxAdapter::OnLoaded(const Engine::AdInfo& info) {
    switch (info.format) {
        case Engine::AdFormat::Rewarded: rewardCon.OnLoaded(info); break;
        case Engine::AdFormat::Interstitial: interCon.OnLoaded(info); break;
        case Engine::AdFormat::Banner: bannerCon.OnLoaded(info); break;
    }
}

void MaxAdapter::OnLoadFailed(int format, const std::string& unitId, int code) {
    switch (static_cast<Engine::AdFormat>(format)) {
        case Engine::AdFormat::Rewarded: rewardCon.OnLoadFailed(unitId, code); break;
        case Engine::AdFormat::Interstitial: interCon.OnLoadFailed(unitId, code); break;
        case Engine::AdFormat::Banner: bannerCon.OnLoadFailed(unitId, code); break;
    }
}

// Only full-screen formats are routed; a banner notice matches neither test and ends here.
void MaxAdapter::OnDisplayed(const Engine::AdInfo& info) {
    if (info.format == Engine::AdFormat::Rewarded) rewardCon.OnDisplayed(info);
    if (info.format == Engine::AdFormat::Interstitial) interCon.OnDisplayed(info);
}

void MaxAdapter::OnDisplayFailed(const Engine::AdInfo& info, int code) {
    // A failed show of a unit the service never loaded carries the unit id only.
    if (info.unitId == rewardCon.placementId && rewardCon.hasInit) {
        rewardCon.OnDisplayFailed(info, code);
    } else if (info.unitId == interCon.placementId && interCon.hasInit) {
        interCon.OnDisplayFailed(info, code);
    }
}

void MaxAdapter::OnClicked(const Engine::AdInfo& info) {
    if (info.format == Engine::AdFormat::Rewarded) rewardCon.OnClicked(info);
    if (info.format == Engine::AdFormat::Interstitial) interCon.OnClicked(info);
}

void MaxAdapter::OnHidden(const Engine::AdInfo& info) {
    if (info.format == Engine::AdFormat::Rewarded) rewardCon.OnHidden(info);
    if (info.format == Engine::AdFormat::Interstitial) interCon.OnHidden(info);
}

// Comes as a notice of its own, separate from OnHidden, so the rewarded controller hears of the
// reward and the close in two calls.
void MaxAdapter::OnReceivedReward(const Engine::AdInfo& info) {
    if (info.format == Engine::AdFormat::Rewarded) rewardCon.OnReceivedReward(info);
}

}  // namespace Plexa
