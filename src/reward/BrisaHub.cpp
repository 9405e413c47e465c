#include "reward/BrisaHub.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/VantorFrameworkLog.h"
#include "kits/plexa/AdapterInterface.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/qel/QelSdk.h"
#include "reward/QelPPAds.h"
#include "reward/QelPlexaEventLog.h"

namespace Brisa {
namespace {

AdWrapperFactory& Factory() {
    static AdWrapperFactory factory;
    return factory;
}

// Never destroyed at exit: the hub lives for the whole process, and the
// kits' statics it would unhook from may already be gone by then.
BrisaHub*& Slot() {
    static BrisaHub* hub = nullptr;
    return hub;
}

class NoRewardAds : public IZoSimpleRewardAds {
public:
    bool HasReward() const override { return false; }
    void ShowReward(IRewardedAdsPlayer*, const std::string& adEntry) override { entry_ = adEntry; }
    std::string GetAdEntry() const override { return entry_; }
    void Destroy() override {}

private:
    std::string entry_;
};

class NoIntersAds : public IZoSimpleIntersAds {
public:
    bool HasInterstitial() const override { return false; }
    void ShowInterstitial(IIntersAdsPlayer*, const std::string&) override {}
    void Destroy() override {}
};

class NoBannerAds : public IZoSimpleBannerAds {
public:
    void ShowBanner(IBannerAdsPlayer*, Plexa::BannerPos) override {}
    void HideBanner() override {}
    void RemoveBanner() override {}
    void Destroy() override {}
};

// The kits' objects come from their templates and keep themselves across
// scene loads. Without a running application there is nowhere to put them.
void InstantiateKit(const char* path) {
    // Without a running application no kit object is made, yet the hub still comes up with both
    // facades.
    if (!Engine::Application::TryCurrent()) return;
    std::shared_ptr<Engine::Entity> kit = Engine::Resources::LoadTemplate(path);
    if (!kit) {
        // A missing template is logged and skipped. The hub is built once, so the load is not
        // tried again.
        Vantor::VantorFrameworkLog::Error(std::string("BrisaHub: no template ") + path);
        return;
    }
    Engine::Entity::Instantiate(*kit);
}

}  // namespace

BrisaHub& BrisaHub::Instance() {
    BrisaHub*& hub = Slot();
    if (!hub) hub = new BrisaHub();
    return *hub;
}

BrisaHub* BrisaHub::Existing() { return Slot(); }

void BrisaHub::SetAdWrapperFactory(AdWrapperFactory factory) { Factory() = std::move(factory); }

void BrisaHub::ResetForTests() {
    delete Slot();
    Slot() = nullptr;
}

BrisaHub::BrisaHub() {
    InstantiateKit(Plexa::PlexaKit::kTemplatePath);
    InstantiateKit(Qel::QelSdk::kTemplatePath);
    // Both kits run: the cash-reward kit's events go out with the ads kit's.
    if (Plexa::PlexaKit::instance && Qel::QelSdk::instance) {
        Qel::QelSdk::SetEventLog(std::make_shared<QelPlexaEventLog>());
    }

    const AdWrapperFactory& factory = Factory();
    rewardAdsImpl_ = factory.reward ? factory.reward(*this) : nullptr;
    if (!rewardAdsImpl_) rewardAdsImpl_ = std::make_unique<NoRewardAds>();
    rewordAds = rewardAdsImpl_.get();
    intersAdsImpl_ = factory.inters ? factory.inters(*this) : nullptr;
    if (!intersAdsImpl_) intersAdsImpl_ = std::make_unique<NoIntersAds>();
    intersAds = intersAdsImpl_.get();
    bannerAdsImpl_ = factory.banner ? factory.banner(*this) : nullptr;
    if (!bannerAdsImpl_) bannerAdsImpl_ = std::make_unique<NoBannerAds>();
    bannerAds = bannerAdsImpl_.get();
    ppAdsImpl_ = std::make_unique<QelPPAds>(*this);
    PPAds = ppAdsImpl_.get();

    // Nothing to do on a scene load yet; the subscription is the place for it.
    if (Engine::Application* app = Engine::Application::TryCurrent()) {
        subscribedApp_ = app->Serial();
        sceneLoadedToken_ = app->Scenes().AddLoadedListener([](Engine::Scene&) {});
    }
}

BrisaHub::~BrisaHub() {
    Destroy();
    Qel::QelSdk::SetEventLog(nullptr);
}

void BrisaHub::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // A wrapper unregisters from the ads kit's adapter only while it is there.
    if (Plexa::PlexaKitAd::Instance()) {
        rewardAdsImpl_->Destroy();
        intersAdsImpl_->Destroy();
        bannerAdsImpl_->Destroy();
    }
    Engine::Application* app = Engine::Application::TryCurrent();
    if (sceneLoadedToken_ && app && app->Serial() == subscribedApp_) app->Scenes().RemoveListener(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

}  // namespace Brisa
