/*
 * Turns the kit's rewarded-video events into music changes, cash-out progress and calls to the
 * requesting player. Each handler first settles the unit name, then does its own work, and calls
 * the player last. Progress is kept in the preferences, one counter per target, and is independent
 * of whether the player still exists.
 */
#include "ads/wrappers/ZoSimpleRewardedAdListener.h"

#include "ads/wrappers/AdWrapperSupport.h"
#include "ads/wrappers/ZoSimpleRewardAds.h"
#include "engine/storage/Prefs.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/PPWidgetConfig.h"

namespace Brisa {

std::string ZoSimpleRewardedAdListener::UnitOrEntry(const std::string& unitId) const {
    return unitId.empty() ? ads.curAdEntry : unitId;
}

void ZoSimpleRewardedAdListener::onRewardedVideoAdPlayStart(const std::string& unitId,
                                                            const Plexa::CallbackInfo* callbackInfo) {
    // A copy, so the name stays the same even if the player starts another show and thereby
    // changes the wrapper's entry.
    const std::string unit = UnitOrEntry(unitId);
    AdWrapperSupport::PauseMusic();
    if (IRewardedAdsPlayer* player = ads.PlayerFor("onRewardedVideoAdPlayStart")) {
        player->onRewardedVideoAdPlayStart(unit, callbackInfo);
    }
}

void ZoSimpleRewardedAdListener::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                                           const std::string& message) {
    const std::string unit = UnitOrEntry(unitId);
    if (IRewardedAdsPlayer* player = ads.PlayerFor("onRewardedVideoAdPlayFail")) {
        player->onRewardedVideoAdPlayFail(unit, code, message);
    }
}

void ZoSimpleRewardedAdListener::onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                                             const Plexa::CallbackInfo* callbackInfo) {
    const std::string unit = UnitOrEntry(unitId);
    AdWrapperSupport::ResumeMusic();
    const IQelPPAds* ppAds = ads.hub.PPAds;
    // A video closed without a reward counts for nothing. The null check also covers
    // CountAdForStartedTargets, which uses the hub's PPAds without testing it.
    if (isReward && ppAds && ppAds->CurStatus() == QelStatus::QEL_OPEN) {
        // Counting comes before the player's callback, so a player that reads the counters there
        // sees this video included.
        CountAdForStartedTargets();
        Qel::QelApi::IncShowAdNumber();
    }
    if (IRewardedAdsPlayer* player = ads.PlayerFor("onRewardedVideoAdPlayClosed")) {
        player->onRewardedVideoAdPlayClosed(unit, isReward, callbackInfo);
    }
}

void ZoSimpleRewardedAdListener::onRewardedVideoAdPlayClicked(const std::string& unitId,
                                                              const Plexa::CallbackInfo* callbackInfo) {
    const std::string unit = UnitOrEntry(unitId);
    if (IRewardedAdsPlayer* player = ads.PlayerFor("onRewardedVideoAdPlayClicked")) {
        player->onRewardedVideoAdPlayClicked(unit, callbackInfo);
    }
}

// One video adds one to each started target, not to a single chosen one: with three started
// targets, three counters rise by one, followed by one save. The caller must have checked that
// PPAds is set.
void ZoSimpleRewardedAdListener::CountAdForStartedTargets() {
    Engine::Prefs& prefs = Engine::Prefs::Shared();
    bool counted = false;
    for (const char* currency : {PPCurrencyCofig::coin, PPCurrencyCofig::amazon}) {
        for (const QelItem& item : ads.hub.PPAds->GetAllItems(currency)) {
            // Both keys are "{0}_{1}_{2}": the key's name, the item's currency, the item's name.
            const std::string suffix = "_" + item.currency + "_" + item.name;
            // An empty start date means the target's window has not begun, so its counter stays as
            // it is. For an item with currency "A" and name "B" the suffix is "_A_B", which ties
            // the date and the counter to the same target.
            if (prefs.GetString(PPWidgetConfig::startPPThreeDayDateKey + suffix).empty()) continue;
            const std::string countKey = PPWidgetConfig::ppAdCountKey + suffix;
            prefs.SetInt(countKey, prefs.GetInt(countKey) + 1);
            counted = true;
        }
    }
    // A watched video is progress toward a cash-out: it must survive a kill.
    if (counted) prefs.Save();
}

}  // namespace Brisa
