// The cash-reward kit's configuration: the decrypted answer of the reward
// server through QelConfig::Parse, the same text as the cached
// "qel_config.dat", and, when it parses, the rule tree built from it and a
// few decisions on that tree against a ledger in the private data folder.
//
// Checked: nothing crashes or throws; the cached copy gives a configuration
// exactly when the answer does and it passed; the tier in force is the last
// one whose minAmount the judged value reaches (the first below the second);
// every granted amount is finite, above 0 and in its tier's range (or the
// rule's fixed amount), halved for "double"; every refusal has a reason; a
// target the player can buy is also one the balance reaches.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "kits/qel/BaseEventPopManager.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelConfigManager.h"
#include "kits/qel/QelPopManager.h"
#include "kits/qel/QelStore.h"

using namespace Qel;

namespace {

// Enough to reach every kind of rule without letting one large input run for
// seconds: the checks below are per currency and event.
constexpr size_t kCurrencies = 6;
constexpr size_t kEvents = 8;
constexpr int kRequests = 4;

void SetLedger(const std::string& currency, float balance) {
    QelStore::SetFloat(QelAchievementManager::CashKey(currency), balance);
    QelStore::SetFloat(QelAchievementManager::RandCashKey(currency), balance);
}

// The tier GetNextValueLimit must pick for `now`.
const CostTotalParam& ExpectedTier(const std::vector<CostTotalParam>& tiers, float now) {
    size_t i = 0;
    while (i + 1 < tiers.size() && !(tiers[i + 1].minAmount > now)) ++i;
    return tiers[i];
}

// Whether `value` lies in [a, b] (either order), allowing the rounding of
// the draw's float arithmetic.
bool InRange(float value, float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    const float slack = 1e-5f * std::max({1.0f, std::fabs(lo), std::fabs(hi)});
    return value >= lo - slack && value <= hi + slack;
}

void CheckTierPicks(BaseCostTotalCashRule& rule) {
    FUZZ_CHECK(!rule.param.empty());
    std::vector<float> probes = {0.0f, -1.0f, 1e30f};
    for (size_t i = 0; i < rule.param.size() && i < 8; ++i) {
        probes.push_back(rule.param[i].minAmount);
        probes.push_back(std::nextafter(rule.param[i].minAmount, -INFINITY));
    }
    for (float now : probes) {
        if (!std::isfinite(now)) continue;
        SetLedger(rule.currency, now);
        FUZZ_CHECK(rule.GetJudgeValue() == now);
        const ValueLimit limit = rule.GetNextValueLimit();
        const CostTotalParam& want = ExpectedTier(rule.param, now);
        FUZZ_CHECK(limit.cashRuleManagerType == rule.GetCashRuleManagerType());
        FUZZ_CHECK(limit.minLimit == want.randMin && limit.maxLimit == want.randMax);
    }
}

void CheckDecision(const CanShowResult& result, const std::string& currency, const CurrencyPopManager& manager,
                   const BaseEventPopManager* rule, const ValueLimit& limit) {
    if (!result.canShow) {
        FUZZ_CHECK(!result.reason.empty());
        return;
    }
    FUZZ_CHECK(rule != nullptr);
    FUZZ_CHECK(result.currency == currency);
    FUZZ_CHECK(result.isFloat == manager.currencyConfig.isFloat);
    FUZZ_CHECK(std::isfinite(result.value) && result.value > 0);
    FUZZ_CHECK(result.pickCondition == rule->popRule.pickCondition);
    const float full = result.pickCondition == PickCondition::doubleRule ? result.value * 2 : result.value;
    if (result.coinRuleType == CoinRuleType::Rand) {
        FUZZ_CHECK(InRange(full, limit.minLimit, limit.maxLimit));
    } else {
        FUZZ_CHECK(result.coinRuleType == CoinRuleType::Fixed);
        const auto* fixed = dynamic_cast<const FixedCoinRule*>(rule->coinRule.get());
        FUZZ_CHECK(fixed && InRange(full, fixed->fixedValue, fixed->fixedValue));
    }
}

void CheckTree(const QelConfig& config) {
    QelPopManager tree(config);
    FUZZ_CHECK(tree.popManagers.size() == config.currencyMap.size());
    FUZZ_CHECK(!tree.CanShow("\x01 no such currency", "FreePP").canShow);

    size_t currencies = 0;
    for (auto& [currency, manager] : tree.popManagers) {
        if (currencies++ == kCurrencies) break;
        auto* cashRule = dynamic_cast<BaseCostTotalCashRule*>(manager->cashRuleManager.get());
        FUZZ_CHECK(cashRule || !manager->cashRuleManager);
        if (cashRule) CheckTierPicks(*cashRule);

        // The balance in the first tier, where the pop rules are judged.
        const float balance = cashRule ? cashRule->param.front().minAmount : 0.0f;
        SetLedger(currency, std::isfinite(balance) ? balance : 0.0f);
        const ValueLimit limit = cashRule ? cashRule->GetNextValueLimit() : ValueLimit{};

        std::vector<std::string> events = {"\x01 no such event"};
        for (const auto& [event, rule] : manager->eventPopManagers) {
            if (events.size() > kEvents) break;
            events.push_back(event);
        }
        for (const std::string& event : events) {
            auto it = manager->eventPopManagers.find(event);
            const auto* rule = it == manager->eventPopManagers.end()
                                   ? nullptr
                                   : dynamic_cast<const BaseEventPopManager*>(it->second.get());
            for (int i = 0; i < kRequests; ++i) {
                CheckDecision(tree.CanShow(currency, event), currency, *manager, rule, limit);
            }
        }

        for (const QelItem& item : manager->currencyConfig.items) {
            const bool canBuyNew = item.CanBuyNew();
            FUZZ_CHECK(canBuyNew == (QelAchievementManager::GetCash(currency) >= item.value));
            FUZZ_CHECK(!item.CanBuy() || canBuyNew);
            for (const QelItemCondition& c : item.conditions) (void)c.IsReach();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    // 2024-05-01 08:00 UTC: the cool-down rules judge by the device clock.
    Engine::DeviceClock::StartAt(1714550400LL * 1'000'000 + 8LL * 3600 * 1'000'000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::Text(data, size));
    Engine::Random::Seed(7);

    const std::optional<QelConfig> parsed = QelConfig::Parse(text);
    FUZZ_CHECK(!parsed || parsed->isSuccess || parsed->currencyMap.empty());

    Fuzz::DataFolder().Write(QelConfigManager::fileName, text);
    const std::optional<QelConfig> cached = QelConfigManager::FromFile();
    FUZZ_CHECK(cached.has_value() == (parsed && parsed->isSuccess));
    if (cached) FUZZ_CHECK(cached->GetAllCurrency() == parsed->GetAllCurrency());

    if (parsed && parsed->isSuccess) {
        const std::vector<std::string> names = parsed->GetAllCurrency();
        FUZZ_CHECK(names.size() == parsed->currencyMap.size());
        for (const std::string& name : names) FUZZ_CHECK(parsed->GetAllItems(name) != nullptr);
        CheckTree(*parsed);
    }

    // The ledger lives in memory only here (nothing is saved): forget it.
    // The store's database stays open in the folder; only the copy goes.
    Engine::Prefs::Shared().DeleteAll();
    std::error_code ec;
    std::filesystem::remove(QelConfigManager::FilePath(), ec);
    return 0;
}
