/*
 * Builds one rule manager per configured currency and passes each reward question to the manager
 * of the currency asked about.
 */
#include "kits/qel/QelPopManager.h"

#include "engine/core/Log.h"
#include "kits/qel/QelBase.h"

namespace Qel {

QelPopManager::QelPopManager(const QelConfig& config) {
    for (const auto& [name, currency] : config.currencyMap) {
        QelBase::Log("add CurrencyPopManager " + Engine::Log::Escape(name));
        popManagers[name] = std::make_unique<CurrencyPopManager>(currency);
    }
}

CanShowResult QelPopManager::CanShow(const std::string& currency, const std::string& eventName) {
    auto it = popManagers.find(currency);
    // Looking up with find matters: operator[] would add a null manager for the unknown currency.
    if (it == popManagers.end()) return CanShowResult::Fail("not find this currency " + currency);
    return it->second->CanShow(eventName);
}

}  // namespace Qel
