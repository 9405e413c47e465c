#include "reward/BrisaHub.h"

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

}  // namespace

BrisaHub& BrisaHub::Instance() {
    static BrisaHub hub;
    return hub;
}

BrisaHub::BrisaHub()
    : rewardAdsImpl_(std::make_unique<NoRewardAds>()), ppAdsImpl_(std::make_unique<ClosedQelPPAds>()) {
    rewordAds = rewardAdsImpl_.get();
    PPAds = ppAdsImpl_.get();
}

}  // namespace Brisa
