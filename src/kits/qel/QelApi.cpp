#include "kits/qel/QelApi.h"

#include <utility>

#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelSdk.h"

namespace Qel {
namespace {

const QelConfig* OpenConfig() {
    if (QelSdk::qelStatus != QelStatus::QEL_OPEN || !QelSdk::instance || !QelSdk::instance->qelConfig) return nullptr;
    return &*QelSdk::instance->qelConfig;
}

}  // namespace

void QelApi::Init(const InitInfo& initInfo, InitSuccess success, InitFail fail) {
    QelSdk* sdk = QelSdk::instance;
    if (!sdk) {
        QelBase::LogWarning("qel:init without a QelSdk object");
        if (fail) fail(QelSdk::kFailMessage);
        return;
    }
    sdk->openQelSuccess = std::move(success);
    sdk->openQelFail = std::move(fail);
    sdk->InnerInit(initInfo);
}

QelStatus QelApi::GetQelStatus() { return QelSdk::qelStatus; }

CanShowResult QelApi::ShowCollectWithEvent(const std::string& currency, const std::string& eventName) {
    if (QelSdk::qelStatus != QelStatus::QEL_OPEN || !QelSdk::instance) return CanShowResult::Fail("qelsdk is not init");
    if (!QelSdk::instance->qelPopManager) return CanShowResult::Fail("qelPopManager is null");
    return QelSdk::instance->qelPopManager->CanShow(currency, eventName);
}

void QelApi::CollectCash(const CanShowResult& result) {
    QelAchievementManager::AddCash(result.currency, result.value, result.coinRuleType);
}

void QelApi::AddCashWithType(const std::string& currency, float value, CoinRuleType type) {
    QelAchievementManager::AddCash(currency, value, type);
}

float QelApi::GetCash(const std::string& currency) { return QelAchievementManager::GetCash(currency); }

std::optional<std::vector<std::string>> QelApi::GetAllCurrency() {
    const QelConfig* config = OpenConfig();
    if (!config) return std::nullopt;
    return config->GetAllCurrency();
}

const std::vector<QelItem>* QelApi::GetAllItems(const std::string& currency) {
    const QelConfig* config = OpenConfig();
    return config ? config->GetAllItems(currency) : nullptr;
}

const QelItem* QelApi::GetQelItemByIndex(const std::string& currency, int index) {
    const std::vector<QelItem>* items = GetAllItems(currency);
    if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return nullptr;
    return &(*items)[static_cast<size_t>(index)];
}

void QelApi::SetLevel(int32_t level) { QelAchievementManager::SetLevel(level); }
int32_t QelApi::GetLevel() { return QelAchievementManager::GetLevel(); }
void QelApi::SetTollgate(int32_t tollgate) { QelAchievementManager::SetTollgate(tollgate); }
int32_t QelApi::GetTollgate() { return QelAchievementManager::GetTollgate(); }
void QelApi::IncShowAdNumber() { QelAchievementManager::IncShowAdNumber(); }
int32_t QelApi::GetShowAdNumber() { return QelAchievementManager::GetShowAdNumber(); }
int32_t QelApi::GetDayActive() { return QelAchievementManager::GetDayActive(); }

void QelApi::SendReviewByItem(const std::string& email, const std::string& account, const QelItem& item,
                              QelCallbackManager::ReviewSuccess success, QelCallbackManager::ReviewFail fail) {
    QelSdk* sdk = QelSdk::instance;
    if (!sdk) {
        if (fail) fail(-1, "qelsdk is not init");
        return;
    }
    sdk->qelCallbackManager->SendReview(email, account, item, std::move(success), std::move(fail));
}

void QelApi::SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                     const std::string& currency, QelCallbackManager::ReviewSuccess success,
                                     QelCallbackManager::ReviewFail fail) {
    QelItem item;
    item.currency = currency;
    item.name = "AllAmount";
    item.value = GetCash(currency);
    SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

}  // namespace Qel
