#pragma once
#include <string>

#include "reward/QelStatus.h"

namespace Brisa {

// The cash-reward facade as the game sees it.
class IQelPPAds {
public:
    virtual ~IQelPPAds() = default;
    virtual QelStatus CurStatus() const = 0;
    // Debug add to a currency's balance (the HUD's money button).
    virtual void AddTestMoney(const std::string& currency, float count) = 0;
};

}  // namespace Brisa
