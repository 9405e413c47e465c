#pragma once
// The ads kit's mediation adapter: its three controllers (rewarded,
// interstitial, banner) over the mediation service. It starts the service
// with the configuration's key and, once the service reports it is
// initialised, sets the controllers up with their placements.
//
// The service's notices arrive on its worker thread; the adapter hands each
// one to the main thread through the dispatcher of the Application it was
// made in, and only there do the controllers and listeners see it. So no
// controller state is shared between threads. Main thread only otherwise.

#include <memory>
#include <string>

#include "kits/plexa/AdapterInterface.h"
#include "kits/plexa/MaxBannerController.h"
#include "kits/plexa/MaxInterController.h"
#include "kits/plexa/MaxRewardController.h"

namespace Engine {
class Component;
class Dispatcher;
struct AdInfo;
}  // namespace Engine

namespace Plexa {

struct PlexaKitConfig;

class MaxAdapter : public AdapterInterface, public std::enable_shared_from_this<MaxAdapter> {
public:
    // `mono` runs the controllers' waits; notices go through the current
    // Application's dispatcher.
    static std::shared_ptr<MaxAdapter> Create(Engine::Component& mono);
    // Stops hearing the service.
    ~MaxAdapter() override;

    MaxRewardController rewardCon;
    MaxInterController interCon;
    MaxBannerController bannerCon;

    // Starts the service (in the editor channel only logs "skip init max").
    void Init(const PlexaKitConfig& config, EditorChannel channel);

    void SetPlexaKitRewardedVideoListener(PlexaKitRewardedVideoListener* listener) override;
    void SetPlexaKitInterstitialAdListener(PlexaKitInterstitialAdListener* listener) override;
    void SetPlexaKitBannerAdListener(PlexaKitBannerAdListener* listener) override;
    bool HasReward() const override;
    void ShowReward(const std::string& adEntry) override;
    bool HasInterstitial() const override;
    void ShowInterstitial(const std::string& adEntry) override;
    void ShowOrReShowBanner(BannerPos pos) override;
    void HideBanner() override;
    void RemoveBanner() override;
    std::string GetMediationType() const override;
    std::string GetMediationVersion() const override;
    PlexaKitParams GetLoadingStatusSummary() const override;

    // A notice on the main thread (the relay calls these).
    void OnInitialized();
    void OnLoaded(const Engine::AdInfo& info);
    void OnLoadFailed(int format, const std::string& unitId, int code);
    void OnDisplayed(const Engine::AdInfo& info);
    void OnDisplayFailed(const Engine::AdInfo& info, int code);
    void OnClicked(const Engine::AdInfo& info);
    void OnHidden(const Engine::AdInfo& info);
    void OnReceivedReward(const Engine::AdInfo& info);

private:
    class Relay;
    explicit MaxAdapter(Engine::Component& mono);
    void SetUpAd();

    std::string rewardPlacement_;
    std::string interPlacement_;
    std::string bannerPlacement_;
    bool debug_ = false;
    bool listening_ = false;
};

}  // namespace Plexa
