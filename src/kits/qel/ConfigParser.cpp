#include "kits/qel/ConfigParser.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "kits/qel/EventWithCoolDown.h"
#include "kits/qel/EventWithInterval.h"
#include "kits/qel/EventWithRate.h"
#include "kits/qel/QelBase.h"

namespace Qel {
namespace {

constexpr std::string_view kInterval = "event_with_interval";
constexpr std::string_view kCoolDown = "event_with_cooldown";
constexpr std::string_view kRate = "event_with_rate";
constexpr std::string_view kFixedCoin = "fixed_coin";

// The error quotes configuration text, so it is escaped before it reaches the log.
void SkipPopRule(const PopRule& rule, const std::string& error) {
    QelBase::LogWarning("parse the pop rule with exception:" + Engine::Log::Escape(error) + " " +
                        Engine::Log::Escape(rule.eventName));
}

// A tier "minAmount,randMin,randMax", or nullopt with the reason.
std::optional<CostTotalParam> ParseTier(const std::string& text, std::string& error) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (;;) {
        const size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3) {
        error = "a tier needs three numbers, not " + std::to_string(parts.size());
        return std::nullopt;
    }
    std::optional<float> values[3];
    for (size_t i = 0; i < 3; ++i) {
        values[i] = QelBase::ParseFloat(parts[i]);
        if (!values[i]) {
            error = "\"" + std::string(parts[i]) + "\" is not a number";
            return std::nullopt;
        }
    }
    // Amounts are drawn as randMin + (randMax - randMin) * r: a range wider
    // than a float holds draws infinite amounts, which would stay in the
    // ledger for good.
    if (!std::isfinite(*values[2] - *values[1])) {
        error = "the amounts from " + std::string(parts[1]) + " to " + std::string(parts[2]) +
                " span more than a float holds";
        return std::nullopt;
    }
    return CostTotalParam{*values[0], *values[1], *values[2]};
}

}  // namespace

// CurrencyPopManager also calls this after a nullptr, to tell an unknown kind, which it keeps as a
// refused event, from a bad number, which it skips. A new kind must be added here and in
// ParsePopRule together.
bool ConfigParser::KnownPopRuleKind(std::string_view name) {
    return name == kInterval || name == kCoolDown || name == kRate;
}

std::unique_ptr<EventPopManager> ConfigParser::ParsePopRule(const PopRule& popRule) {
    if (!KnownPopRuleKind(popRule.name)) {
        QelBase::LogWarning("no pop rule for " + Engine::Log::Escape(popRule.eventName) + ": unknown kind \"" +
                            Engine::Log::Escape(popRule.name) + "\"");
        return nullptr;
    }
    // Parsed before the kinds part ways, since all three constructors take one whole number:
    // requests to refuse, seconds to wait or a percentage.
    const std::optional<int32_t> param = QelBase::ParseInt(popRule.param);
    if (!param) {
        SkipPopRule(popRule, "param \"" + popRule.param + "\" is not a whole number");
        return nullptr;
    }
    // Only a fixed coin reads coin_num, so a random rule passes whatever that field holds.
    if (popRule.coinRuleName == kFixedCoin && !QelBase::ParseFloat(popRule.coinNum)) {
        SkipPopRule(popRule, "coin_num \"" + popRule.coinNum + "\" is not a number");
        return nullptr;
    }
    if (popRule.name == kInterval) return std::make_unique<EventWithInterval>(popRule, *param);
    if (popRule.name == kCoolDown) return std::make_unique<EventWithCoolDown>(popRule, *param);
    // The kind check at the top leaves only the rate kind here; a new kind needs its own branch
    // before this line.
    return std::make_unique<EventWithRate>(popRule, *param);
}

std::unique_ptr<CoinRule> ConfigParser::ParseCoinRule(const PopRule& popRule) {
    if (popRule.coinRuleName != kFixedCoin) return std::make_unique<RandCoinRule>();
    // ParsePopRule lets no fixed rule through without a number; -1 refuses
    // every request should one be built another way.
    return std::make_unique<FixedCoinRule>(QelBase::ParseFloat(popRule.coinNum).value_or(-1.0f));
}

std::unique_ptr<CashRuleManager> ConfigParser::ParseCashRule(const std::string& currency, const CashRule& cashRule) {
    const bool balance = cashRule.name == "cost_total";
    if (!balance && cashRule.name != "rand_cost_total") {
        QelBase::LogWarning("no cash rule for " + Engine::Log::Escape(currency) + ": unknown kind \"" +
                            Engine::Log::Escape(cashRule.name) + "\"");
        return nullptr;
    }
    std::vector<CostTotalParam> tiers;
    // Usable tiers keep their configured order. If the second of three fails, the first one's
    // range extends up to the third's minAmount.
    for (const std::string& text : cashRule.rules) {
        std::string error;
        if (std::optional<CostTotalParam> tier = ParseTier(text, error)) {
            tiers.push_back(*tier);
        } else {
            QelBase::LogWarning("parse the cash rule with exception:" + Engine::Log::Escape(error) + " " +
                                Engine::Log::Escape(text));
        }
    }
    // GetNextValueLimit indexes the tiers without testing for an empty list, so an empty one must
    // not get past this point.
    if (tiers.empty()) {
        QelBase::LogWarning("no cash rule for " + Engine::Log::Escape(currency) + ": no usable tier");
        return nullptr;
    }
    if (balance) return std::make_unique<CostTotalCashRule>(currency, std::move(tiers));
    return std::make_unique<RandCostTotalCashRule>(currency, std::move(tiers));
}

}  // namespace Qel
