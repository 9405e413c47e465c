#pragma once
// The economy the server hands out: per currency its cash-out targets (with
// their conditions), its pop rules and its cash rule, in the cash-reward
// kit's configuration format (every leaf a JSON string). Read once at start
// from operator content and checked whole, so a broken file stops the start
// instead of reaching the devices.
//
// File: {"comment": ... (optional, any JSON, never sent), "mulit_currency": [currency, ...]}

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RewardServer {

struct ItemCondition {
    std::string name;  // "cp_level", "active_day", "show_ad_number"
    int value = 0;
    std::string op;
};

struct CashItem {
    std::string name;  // "g0" ... "g6"
    float value = 0;
    std::vector<ItemCondition> conditions;
};

struct CurrencyEconomy {
    std::string currency;
    std::vector<CashItem> items;
    // The item of that name, or nullptr.
    const CashItem* FindItem(std::string_view name) const;
};

class EconomyConfig {
public:
    // The sample economy shipped with the game: $CLAWMINER_CONTENT_DIR/server/economy.json,
    // else the source tree's content/server/economy.json.
    static std::filesystem::path SamplePath();

    // Reads and checks a file; throws std::runtime_error with a readable
    // reason ("FILE: mulit_currency[0].item_configs[1].value: ...").
    static EconomyConfig Load(const std::filesystem::path& file);
    // The same for text.
    static EconomyConfig Parse(std::string_view text);

    // The configuration answer: {"isSuccess": true, "data": {"mulit_currency": [...]}}.
    const std::string& AnswerText() const { return answer_; }
    // The currency of that name, or nullptr.
    const CurrencyEconomy* FindCurrency(std::string_view currency) const;
    const std::vector<CurrencyEconomy>& Currencies() const { return currencies_; }

private:
    std::string answer_;
    std::vector<CurrencyEconomy> currencies_;
};

}  // namespace RewardServer
