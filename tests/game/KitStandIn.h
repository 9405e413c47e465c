#pragma once
// The cash-reward kit as the game sees it through the facade, in the hub
// while the object lives: open or not, with cash-out targets that are real
// kit items judged against the kit's real ledger (balances booked into the
// test's own preferences store), the received marks where the cash-out flow
// keeps them, and the reward requests it was asked. A rewarded video that is
// always ready comes with it on request.

#include <map>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "kits/qel/QelAchievementManager.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "support/RewardStubs.h"

namespace GameTest {

class KitStandIn : public TestSupport::StubQelPPAds {
public:
    explicit KitStandIn(QelStatus s = QelStatus::QEL_OPEN) : status(s), previous_(Brisa::BrisaHub::Instance().PPAds) {
        Brisa::BrisaHub::Instance().PPAds = this;
    }
    ~KitStandIn() override {
        Brisa::BrisaHub::Instance().PPAds = previous_;
        Brisa::PPAdsCtrl::Instance().ClearAllPPEvent();
    }

    QelStatus CurStatus() const override { return status; }
    std::vector<Brisa::QelItem> GetAllItems(const std::string& currency) const override {
        const auto it = items.find(currency);
        // The kit has no targets before it opens.
        return status == QelStatus::QEL_OPEN && it != items.end() ? it->second : std::vector<Brisa::QelItem>{};
    }
    float GetCash(const std::string& currency) const override { return Qel::QelAchievementManager::GetCash(currency); }
    bool IsRecive(const Brisa::QelItem& item) const override {
        return Engine::Prefs::Shared().GetInt(ReceivedKey(item)) == 1;
    }
    Brisa::CanShowResult SendEvent(Brisa::IQelPPAdsPlayer*, const std::string& currency,
                                   const std::string& eventName) override {
        requests.push_back(currency + " " + eventName);
        return Brisa::CanShowResult::Fail("stand-in");
    }

    // A cash-out target of `currency` worth `value`.
    void AddTarget(const std::string& currency, const std::string& name, float value) {
        items[currency].push_back(Brisa::QelItem{currency, name, value, {}});
    }
    // Books `value` into the kit's ledger, as a collected reward would.
    static void Book(const std::string& currency, float value) {
        Qel::QelAchievementManager::AddCash(currency, value, Brisa::CoinRuleType::Fixed);
    }
    // Marks a target's cash-out as submitted.
    static void MarkReceived(const Brisa::QelItem& item) { Engine::Prefs::Shared().SetInt(ReceivedKey(item), 1); }

    QelStatus status;
    std::map<std::string, std::vector<Brisa::QelItem>> items;
    // "currency eventName" of every reward request, in order.
    std::vector<std::string> requests;

private:
    static std::string ReceivedKey(const Brisa::QelItem& item) { return "IsRecive" + item.currency + item.name; }
    Brisa::IQelPPAds* previous_;
};

// A rewarded video always ready, in the hub while the object lives.
class ReadyVideo : public TestSupport::StubRewardAds {
public:
    ReadyVideo() : previous_(Brisa::BrisaHub::Instance().rewordAds) { Brisa::BrisaHub::Instance().rewordAds = this; }
    ~ReadyVideo() override {
        Brisa::BrisaHub::Instance().rewordAds = previous_;
        Brisa::PPAdsCtrl::Instance().RewardedAdsClosed.Clear();
    }
    bool HasReward() const override { return ready; }
    bool ready = true;

private:
    Brisa::IZoSimpleRewardAds* previous_;
};

}  // namespace GameTest
