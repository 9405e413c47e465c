/*
 * Judges a cash-out target against figures asked of QelAchievementManager on each call, so an
 * answer holds only until the ledger changes.
 */
#include "kits/qel/QelItem.h"

#include "kits/qel/QelAchievementManager.h"

namespace Qel {

int32_t QelItemCondition::GetNowValue() const {
    if (name == QelAchievementManager::ACTIVE_DAY) return QelAchievementManager::GetDayActive();
    if (name == QelAchievementManager::CP_LEVEL) return QelAchievementManager::GetLevel();
    if (name == QelAchievementManager::SHOW_AD_NUMBER) return QelAchievementManager::GetShowAdNumber();
    // An unknown name counts as 0, so such a condition passes only with a value of 0 or less.
    return 0;
}

bool QelItem::CanBuy() const {
    if (!CanBuyNew()) return false;
    for (const QelItemCondition& c : conditions) {
        if (c.GetNowValue() < c.value) return false;
    }
    return true;
}

bool QelItem::CanBuyNew() const { return QelAchievementManager::GetCash(currency) >= value; }

}  // namespace Qel
