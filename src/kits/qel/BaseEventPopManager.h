#pragma once
// Pop rules: whether one reward event may pay now. Each kind judges a
// request (empty text = pass, else the reason), the coin rule sets the
// amount, and every request, passed or refused, is counted.

#include <memory>
#include <string>

#include "kits/qel/CanShowResult.h"
#include "kits/qel/CashRuleManager.h"
#include "kits/qel/CoinRule.h"
#include "kits/qel/QelConfig.h"

namespace Qel {

class EventPopManager {
public:
    virtual ~EventPopManager() = default;
    virtual const std::string& GetEventName() const = 0;
    virtual CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& valueLimit) = 0;
};

class BaseEventPopManager : public EventPopManager {
public:
    // Keeps the rule and builds its coin rule.
    explicit BaseEventPopManager(PopRule popRule);
    PopRule popRule;
    std::unique_ptr<CoinRule> coinRule;

    const std::string& GetEventName() const override { return popRule.eventName; }
    CanShowResult CanShowAndCount(const std::string& currency, bool isFloat, const ValueLimit& valueLimit) override;
    virtual std::string Judge() = 0;
    virtual void Count(const CanShowResult& result) = 0;
};

}  // namespace Qel
