#pragma once
// The economy's fixed names: preference keys, panel templates, reward event
// names and time constants. A key's value is its own field name.

#include <array>
#include <cstdint>

namespace Brisa {

struct PPWidgetConfig {
    // Preference keys.
    static constexpr const char* PaypalAccountKey = "PaypalAccountKey";
    // Prefix, followed by the currency name.
    static constexpr const char* mailAccountKey = "mailAccountKey";
    static constexpr const char* startWalletDateKey = "startWalletDateKey";
    static constexpr const char* startReviewDateKey = "startReviewDateKey";
    static constexpr const char* startPPReviewDateKey = "startPPReviewDateKey";
    // Prefix of per-item keys "{0}_{1}_{2}" (key, currency, item name).
    static constexpr const char* startPPThreeDayDateKey = "startPPThreeDayDateKey";
    // Prefix of per-item integer keys "{0}_{1}_{2}".
    static constexpr const char* ppAdCountKey = "ppAdCountKey";
    static constexpr const char* SignDataKey = "SignDataKey";
    static constexpr const char* HadShowCashOutKey = "HadShowCashOutKey";
    static constexpr const char* CashOutMoneyKey = "CashOutMoneyKey";
    static constexpr const char* PPAddressListKey = "PPAddressListKey";
    static constexpr const char* luckySpinDateKey = "luckySpinDateKey";
    static constexpr const char* ahieveDataKey = "ahieveDataKey";
    static constexpr const char* isGetIPhoneKey = "isGetIPhoneKey";
    static constexpr std::array<const char*, 5> achievementIsGetKey{
        "achievementIsGetKey0", "achievementIsGetKey1", "achievementIsGetKey2", "achievementIsGetKey3",
        "achievementIsGetKey4"};

    // Panel templates.
    static constexpr const char* PPTipCash = "PPPrefabs/PPTipCash";
    static constexpr const char* PPBindMail = "PPPrefabs/PPBindMail";
    static constexpr const char* AMBindMail = "PPPrefabs/AMBindMail";
    static constexpr const char* PPCashOut = "PPPrefabs/PPCashOut";
    static constexpr const char* PPReviewProgress = "PPPrefabs/PPReviewProgress";
    static constexpr const char* PPAddressPanel = "PPPrefabs/PPAddressPanel";
    static constexpr const char* PPConllectPanel = "PPPrefabs/PPCollectPanel";
    static constexpr const char* PPTruthProgress = "PPPrefabs/PPTruthProgress";
    static constexpr const char* PPWalletPanel = "PPPrefabs/PPWalletPanel";
    static constexpr const char* PPDailyTask = "PPPrefabs/PPDailyTask";
    static constexpr const char* PPTruthRewardList = "PPPrefabs/PPTruthRewardList";
    static constexpr const char* PPSignPanel = "PPPrefabs/PPSignPanel";
    static constexpr const char* PPBossReward = "PPPrefabs/PPBossReward";
    static constexpr const char* PPBoxReward = "PPPrefabs/PPBoxReward";
    static constexpr const char* PPCashConditoAmazon = "PPPrefabs/PPCashConditoAmazon";
    static constexpr const char* PPCashConditon = "PPPrefabs/PPCashConditon";
    static constexpr const char* PPAmazonPanel = "PPPrefabs/PPAmazonPanel";
    static constexpr const char* PPCashOutSuccess = "PPPrefabs/PPCashOutSuccess";
    static constexpr const char* PPCollectAmazon = "PPPrefabs/PPCollectAmazon";
    static constexpr const char* PPConversionPanel = "PPPrefabs/PPConversionPanel";
    static constexpr const char* AMConversionPanel = "PPPrefabs/AMConversionPanel";
    static constexpr const char* GetPhonePanel = "PPPrefabs/GetIPhonePanel";

    // Reward event names passed to the cash-reward kit.
    static constexpr const char* TaskEvent = "Task";
    static constexpr const char* ChestPP = "ChestPP";
    static constexpr const char* BossPPEvent = "BossPP";
    static constexpr const char* WheelEvent = "Wheel";
    static constexpr const char* SignEvent = "Sign";
    static constexpr const char* FreeAmEvent = "FreeAm";
    static constexpr const char* ComboAmEvent = "ComboAm";
    static constexpr const char* FlyAmEvent = "FlyAm";
    static constexpr const char* ChestAm = "ChestAm";
    static constexpr std::array<const char*, 8> SpinEvent{"PuzzleiP1", "Puzzle1", "PuzzleiP2", "Puzzle2",
                                                          "PuzzleiP3", "Puzzle3", "PuzzleiP4", "Puzzle4"};
    static constexpr std::array<const char*, 5> AchievenEven{"TaskiP1", "TaskiP2", "TaskiP3", "TaskiP4",
                                                             "TaskiP5"};
    static constexpr std::array<const char*, 7> SignInEvent{"iP1", "iP2", "iP3", "iP4", "iP5", "iP6", "iP7"};

    // Time constants.
    static constexpr int32_t TotalTipBindTime = 86400;  // one day, seconds
    static constexpr int32_t TotalReviewTime = 259200;  // three days, seconds
    static constexpr int32_t RedeemTime = 259200;       // three days, seconds
    static constexpr int32_t RedeemDay = 15;            // days
};

}  // namespace Brisa
