#pragma once
// The cash-reward facade: how every reward screen asks the kit for a
// reward, reads balances and cash-out targets and learns the kit's status.
// Implemented by QelPPAds; main thread only.

#include <optional>
#include <string>
#include <vector>

#include "kits/qel/CanShowResult.h"
#include "kits/qel/QelItem.h"
#include "reward/IQelPPAdsPlayer.h"
#include "reward/MoneyCountType.h"
#include "reward/QelStatus.h"

namespace Brisa {

using Qel::CanShowResult;
using Qel::CoinRuleType;
using Qel::PickCondition;
using Qel::QelItem;
using Qel::QelItemCondition;

class IQelPPAds {
public:
    virtual ~IQelPPAds() = default;
    virtual QelStatus CurStatus() const = 0;
    // Asks the kit for a reward of `currency` for `eventName`, `player`
    // being the requester that hears the outcome (kept as a handle). For ad
    // and direct the collect dialog opens; for nopop the player animates.
    virtual CanShowResult SendEvent(IQelPPAdsPlayer* player, const std::string& currency,
                                    const std::string& eventName) = 0;
    // The requester of the latest SendEvent; nullptr when none, or when it
    // has been destroyed since (logged), so a callback is dropped instead.
    virtual IQelPPAdsPlayer* CurPlayer() const = 0;
    virtual float GetCash(const std::string& currency) const = 0;
    // The currency's cash-out targets in the kit's order; empty while the
    // kit is not open or for an unknown currency.
    virtual std::vector<QelItem> GetAllItems(const std::string& currency) const = 0;
    virtual std::optional<QelItem> GetQelItemByIndex(const std::string& currency, int index) const = 0;
    virtual std::optional<QelItem> GetQelItemByName(const std::string& currency, MoneyCountType name) const = 0;
    // `value` of the first target; 0 (with a warning) when there is none.
    virtual float GetTargetValue(const std::string& currency) const = 0;
    virtual void SetLevel(int level) = 0;
    // The first target of `currency`; an empty item (with a warning) when none.
    virtual QelItem GetTargetItem(const std::string& currency) const = 0;
    virtual bool CheckEmail(const std::string& mail) const = 0;
    // Whether the target's cash-out was submitted ("IsRecive" + currency + name is 1).
    virtual bool IsRecive(const QelItem& item) const = 0;
    // Debug add to a currency's balance (the HUD's money button).
    virtual void AddTestMoney(const std::string& currency, float count) = 0;
};

}  // namespace Brisa
