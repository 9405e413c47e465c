/*
 * Brings the hub up on the first Instance call, creating the ads kit's object on the way. The
 * constructor points rewordAds and PPAds at objects the hub owns, so callers can query them
 * without a null check and must not delete them.
 */
#include "reward/BrisaHub.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/VantorFrameworkLog.h"

namespace Brisa {
namespace {

class NoRewardAds : public IZoSimpleRewardAds {
public:
    bool HasReward() const override { return false; }
};

class ClosedQelPPAds : public IQelPPAds {
public:
    QelStatus CurStatus() const override { return QelStatus::NOT_INIT; }
    void AddTestMoney(const std::string& currency, float count) override {
        Vantor::VantorFrameworkLog::Info("AddTestMoney " + currency + " " + std::to_string(count) +
                                         ": the cash-reward kit is not initialised");
    }
};

// The kits' objects come from their templates; the ads kit's object keeps
// itself across scene loads.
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
    static BrisaHub hub;
    return hub;
}

BrisaHub::BrisaHub()
    : rewardAdsImpl_(std::make_unique<NoRewardAds>()), ppAdsImpl_(std::make_unique<ClosedQelPPAds>()) {
    InstantiateKit("Load/PlexaKit");
    rewordAds = rewardAdsImpl_.get();
    PPAds = ppAdsImpl_.get();
}

}  // namespace Brisa
