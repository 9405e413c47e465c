/*
 * Overrides interface operations with fixed negative answers: empty lists, null players, zero
 * amounts, a failed event. The only state is the ad entry the second stub records, which a test
 * can read through the getter or the public field.
 */
#pragma once
// Bases for tests that put a stand-in facade or rewarded-ad wrapper into the
// hub: every operation answers "nothing there", so a test overrides only the
// few it is about.

#include <optional>
#include <string>
#include <vector>

#include "reward/IQelPPAds.h"
#include "reward/IZoSimpleRewardAds.h"

namespace TestSupport {

class StubQelPPAds : public Brisa::IQelPPAds {
public:
    QelStatus CurStatus() const override { return QelStatus::NOT_INIT; }
    // Fails at once without touching the player pointer, so a test gets no callback through it.
    Brisa::CanShowResult SendEvent(Brisa::IQelPPAdsPlayer*, const std::string&, const std::string&) override {
        return Brisa::CanShowResult::Fail("stub");
    }
    Brisa::IQelPPAdsPlayer* CurPlayer() const override { return nullptr; }
    float GetCash(const std::string&) const override { return 0; }
    std::vector<Brisa::QelItem> GetAllItems(const std::string&) const override { return {}; }
    std::optional<Brisa::QelItem> GetQelItemByIndex(const std::string&, int) const override { return std::nullopt; }
    std::optional<Brisa::QelItem> GetQelItemByName(const std::string&, Brisa::MoneyCountType) const override {
        return std::nullopt;
    }
    float GetTargetValue(const std::string&) const override { return 0; }
    void SetLevel(int) override {}
    // This return type has no empty state, so a default-built item stands in, where the lookups by
    // index and name return nullopt.
    Brisa::QelItem GetTargetItem(const std::string&) const override { return {}; }
    bool CheckEmail(const std::string&) const override { return false; }
    bool IsRecive(const Brisa::QelItem&) const override { return false; }
    void AddTestMoney(const std::string&, float) override {}
};

class StubRewardAds : public Brisa::IZoSimpleRewardAds {
public:
    bool HasReward() const override { return false; }
    // Records the entry but never calls the player back; a test that needs a reward or a close
    // must override this.
    void ShowReward(Brisa::IRewardedAdsPlayer*, const std::string& adEntry) override { entry = adEntry; }
    std::string GetAdEntry() const override { return entry; }
    void Destroy() override {}
    std::string entry;
};

}  // namespace TestSupport
