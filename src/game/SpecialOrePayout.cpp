/*
 * Pays the special ores by type: tokens go to the reward kit under a free or a level event, and a
 * bag draws a prop and opens its panel. Pay's result tells the caller whether the type was handled
 * here.
 */
#include "game/SpecialOrePayout.h"

#include "config/audio/IAudioManager.h"
#include "config/global/PrefabConfig.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/Utils.h"
#include "game/data/DataManager.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "ui/manager/UIManager.h"

namespace SpecialOrePayout {
namespace {

void ShowTokenReward(bool& freeFlag, const char* freeEvent, const char* levelEvent, const char* currency) {
    // The name is chosen before the flag is cleared. The flag is DataManager's own member, so the
    // next archive save stores the change.
    const char* eventName = freeFlag ? freeEvent : levelEvent;
    // The kit shows and books the reward itself; there is no outcome to handle.
    Brisa::PPAdsCtrl::Instance().ShowPPAds(eventName, currency, [] {});
    // Cleared whatever the kit answers: the free event is offered once.
    freeFlag = false;
}

}  // namespace

bool Pay(int type) {
    DataManager& data = DataManager::Instance();
    switch (type) {
        case 9:
            ShowTokenReward(data.FreePP, "FreePP", "LevelPP", PPCurrencyCofig::coin);
            return true;
        case 10:
            ShowTokenReward(data.FreeAM, "FreeAM", "LevelAM", PPCurrencyCofig::amazon);
            return true;
        case 8: {
            const int i = Vantor::Utils::RandomIndex(data.propWeight);
            if (i < 0) {
                Vantor::VantorFrameworkLog::Error("mystery bag: the prop weights draw nothing");
                // Still true: the type counts as handled, so no coins are paid in its place.
                return true;
            }
            // The panel receives a number counted from 1, so index 0 is passed as 1.
            Vantor::UIManager::Instance().Create(Vantor::PrefabConfig::MysteryPanel_path, i + 1,
                                                 Vantor::PanelMaskMode::None, nullptr);
            return true;
        }
        default:
            return false;
    }
}

void PlaySound(const std::string& key) {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PlayEffect(key);
}

}  // namespace SpecialOrePayout
