#pragma once
// The cash-reward kit as the game calls it. Reward decisions need the kit
// open; the ledger (balances, counters) is there from the first start on.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kits/qel/CanShowResult.h"
#include "kits/qel/QelCallbackManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelItem.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

class QelApi {
public:
    using InitSuccess = std::function<void(const QelConfig&)>;
    using InitFail = std::function<void(const std::string&)>;

    // Keeps the callbacks on the kit and starts it; exactly one of them runs
    // later. Without a kit object `fail` runs at once.
    static void Init(const InitInfo& initInfo, InitSuccess success, InitFail fail);
    static QelStatus GetQelStatus();

    // The kit's decision for one reward event: never none; refused while the
    // kit is not open ("qelsdk is not init").
    static CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName);
    // Books a decision's amount (the random-rule total too for a random
    // amount) and saves before it returns.
    static void CollectCash(const CanShowResult& result);
    static void AddCashWithType(const std::string& currency, float value, CoinRuleType type);
    static float GetCash(const std::string& currency);

    // From the configuration while the kit is open; none otherwise.
    static std::optional<std::vector<std::string>> GetAllCurrency();
    static const std::vector<QelItem>* GetAllItems(const std::string& currency);
    static const QelItem* GetQelItemByIndex(const std::string& currency, int index);

    static void SetLevel(int32_t level);
    static int32_t GetLevel();
    static void SetTollgate(int32_t tollgate);
    static int32_t GetTollgate();
    static void IncShowAdNumber();
    static int32_t GetShowAdNumber();
    static int32_t GetDayActive();

    // Submits one target for review; exactly one callback runs later.
    static void SendReviewByItem(const std::string& email, const std::string& account, const QelItem& item,
                                 QelCallbackManager::ReviewSuccess success, QelCallbackManager::ReviewFail fail);
    // Submits the whole balance of `currency` (an item "AllAmount").
    static void SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                        const std::string& currency, QelCallbackManager::ReviewSuccess success,
                                        QelCallbackManager::ReviewFail fail);
};

}  // namespace Qel
