#include "reward/BrisaHub.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/VantorFrameworkLog.h"

namespace Brisa {
namespace {

AdWrapperFactory& Factory() {
    static AdWrapperFactory factory;
    return factory;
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

class ClosedQelPPAds : public IQelPPAds {
public:
    QelStatus CurStatus() const override { return QelStatus::NOT_INIT; }
    CanShowResult SendEvent(IQelPPAdsPlayer*, const std::string&, const std::string&) override {
        return CanShowResult::Fail("qelsdk is not init");
    }
    Brisa::IQelPPAdsPlayer* CurPlayer() const override { return nullptr; }
    float GetCash(const std::string&) const override { return 0; }
    std::vector<QelItem> GetAllItems(const std::string&) const override { return {}; }
    std::optional<QelItem> GetQelItemByIndex(const std::string&, int) const override { return std::nullopt; }
    std::optional<QelItem> GetQelItemByName(const std::string&, MoneyCountType) const override {
        return std::nullopt;
    }
    float GetTargetValue(const std::string&) const override { return 0; }
    void SetLevel(int) override {}
    QelItem GetTargetItem(const std::string&) const override { return {}; }
    bool CheckEmail(const std::string&) const override { return false; }
    bool IsRecive(const QelItem&) const override { return false; }
    void AddTestMoney(const std::string& currency, float count) override {
        Vantor::VantorFrameworkLog::Info("AddTestMoney " + currency + " " + std::to_string(count) +
                                         ": the cash-reward kit is not initialised");
    }
};

// The kits' objects come from their templates; the ads kit's object keeps
// itself across scene loads.
void InstantiateKit(const char* path) {
    if (!Engine::Application::TryCurrent()) return;
    std::shared_ptr<Engine::Entity> kit = Engine::Resources::LoadTemplate(path);
    if (!kit) {
        Vantor::VantorFrameworkLog::Error(std::string("BrisaHub: no template ") + path);
        return;
    }
    Engine::Entity::Instantiate(*kit);
}

}  // namespace

BrisaHub& BrisaHub::Instance() {
    static BrisaHub hub;
    return hub;
}

void BrisaHub::SetAdWrapperFactory(AdWrapperFactory factory) { Factory() = std::move(factory); }

BrisaHub::BrisaHub() {
    InstantiateKit("Load/PlexaKit");
    const AdWrapperFactory& factory = Factory();
    rewardAdsImpl_ = factory.reward ? factory.reward(*this) : nullptr;
    if (!rewardAdsImpl_) rewardAdsImpl_ = std::make_unique<NoRewardAds>();
    intersAdsImpl_ = factory.inters ? factory.inters(*this) : nullptr;
    if (!intersAdsImpl_) intersAdsImpl_ = std::make_unique<NoIntersAds>();
    bannerAdsImpl_ = factory.banner ? factory.banner(*this) : nullptr;
    if (!bannerAdsImpl_) bannerAdsImpl_ = std::make_unique<NoBannerAds>();
    ppAdsImpl_ = std::make_unique<ClosedQelPPAds>();
    rewordAds = rewardAdsImpl_.get();
    intersAds = intersAdsImpl_.get();
    bannerAds = bannerAdsImpl_.get();
    PPAds = ppAdsImpl_.get();
}

}  // namespace Brisa
