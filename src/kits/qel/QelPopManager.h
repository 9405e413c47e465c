#pragma once
// The rule tree of the whole configuration, built when the kit opens: one
// CurrencyPopManager per currency. CanShow is the kit's reward decision.

#include <memory>
#include <string>

#include "kits/qel/CurrencyPopManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelOrderedMap.h"

namespace Qel {

class QelPopManager {
public:
    explicit QelPopManager(const QelConfig& config);

    OrderedMap<std::string, std::unique_ptr<CurrencyPopManager>> popManagers;

    CanShowResult CanShow(const std::string& currency, const std::string& eventName);
};

}  // namespace Qel
