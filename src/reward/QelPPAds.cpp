#include "reward/QelPPAds.h"

#include <utility>

#include "ads/StaticInfo.h"
#include "engine/storage/Prefs.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/events/IEventLoop.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelSdk.h"
#include "kits/qel/QelStore.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/PPDLREvent.h"
#include "reward/PPWidgetConfig.h"
#include "reward/panels/PPCollectPanel.h"
#include "ui/manager/UIManager.h"

namespace Brisa {
namespace {

using Vantor::VantorFrameworkLog;

constexpr const char* kWrongCurrency = "你传的货币类型有误 _currency:";

}  // namespace

QelPPAds::QelPPAds(BrisaHub& owner) : hub(owner) {
    Plexa::PlexaKitConfig::configLoader = &QelPPAds::loader;
    if (Plexa::PlexaKit* ads = Plexa::PlexaKit::instance) {
        ads->SetAttributionInfoListener([this](const Plexa::AttributionInfo& info) { GetAttribution(info); });
    } else {
        VantorFrameworkLog::Warning("QelPPAds: no ads kit running; the cash-reward kit will not start");
    }
}

QelPPAds::~QelPPAds() {
    // The kits' objects may outlive this facade (tests build a new hub over a
    // running application): nothing of theirs may call into it afterwards.
    if (Plexa::PlexaKit* ads = Plexa::PlexaKit::instance) ads->SetAttributionInfoListener(nullptr);
    if (Qel::QelSdk* kit = Qel::QelSdk::instance) {
        kit->openQelSuccess = nullptr;
        kit->openQelFail = nullptr;
    }
    Plexa::PlexaKitConfig::configLoader = nullptr;
}

std::optional<Plexa::PlexaKitConfig> QelPPAds::loader(std::optional<Plexa::PlexaKitConfig> fileConfig) {
    VantorFrameworkLog::Info("run into the loader");
    return fileConfig;
}

void QelPPAds::GetAttribution(const Plexa::AttributionInfo& info) {
    Qel::InitInfo initInfo;
    const Plexa::StaticInfo* device = Plexa::PlexaKit::instance ? Plexa::PlexaKit::instance->GetStaticInfo() : nullptr;
    if (device) {
        initInfo.gameId = device->gameName;
        initInfo.system_ = device->platform;
        initInfo.idfa = device->idfa;
        initInfo.appVersion = device->appVersion;
        initInfo.deviceId = device->deviceid;
        initInfo.packageName = device->pn;
    } else {
        // The record comes with the ads kit's configuration; the server then
        // judges a device it cannot tell apart, which it may refuse.
        VantorFrameworkLog::Warning("QelPPAds: attribution before the ads kit's device record; starting without it");
    }
    initInfo.channel = info.network;
    Qel::QelApi::Init(
        initInfo, [this](const Qel::QelConfig& config) { QelInitSuccess(config); },
        [this](const std::string& msg) { QelInitFail(msg); });
}

void QelPPAds::QelInitSuccess(const Qel::QelConfig&) {
    if (hub.InitPPComplated) hub.InitPPComplated();
}

void QelPPAds::QelInitFail(const std::string&) {
    if (hub.InitFailed) hub.InitFailed();
}

QelStatus QelPPAds::CurStatus() const { return Qel::QelApi::GetQelStatus(); }

CanShowResult QelPPAds::SendEvent(IQelPPAdsPlayer* player, const std::string& currency,
                                  const std::string& eventName) {
    curPlayer = PlayerHandle<IQelPPAdsPlayer>(player);
    CanShowResult result = Qel::QelApi::ShowCollectWithEvent(currency, eventName);
    if (!result.canShow) {
        VantorFrameworkLog::Warning("show pp faild _eventName:{0} reason:{1}", eventName, result.reason);
        return result;
    }
    switch (result.pickCondition) {
        case PickCondition::ad:
        case PickCondition::direct: {
            const char* path = currency == PPCurrencyCofig::coin     ? PPWidgetConfig::PPConllectPanel
                               : currency == PPCurrencyCofig::amazon ? PPWidgetConfig::PPCollectAmazon
                                                                     : nullptr;
            if (!path) {
                VantorFrameworkLog::Warning("show ppAd _eventName:{0} pickCondition:{1}", eventName,
                                            Qel::PickConditionName(result.pickCondition));
                break;
            }
            if (!OpenCollectPanel(path, result, eventName)) {
                // Without the dialog nobody would ever answer the requester:
                // it goes on as when no ad is there.
                if (IQelPPAdsPlayer* asker = CurPlayer()) asker->OnNoThanks();
            }
            break;
        }
        case PickCondition::nopop:
            if (IQelPPAdsPlayer* asker = CurPlayer()) {
                asker->ShowNopop(currency, result.value, [result, eventName] { Book(result, eventName); });
            }
            break;
        default:
            VantorFrameworkLog::Warning("pick condition {0}", Qel::PickConditionName(result.pickCondition));
            break;
    }
    return result;
}

bool QelPPAds::OpenCollectPanel(const char* path, const CanShowResult& result, const std::string& eventName) {
    Vantor::IUIPanelBehaviour* panel =
        Vantor::UIManager::Instance().Create(path, std::any(result), Vantor::PanelMaskMode::Block, nullptr);
    auto* collect = panel ? panel->PanelObject().GetComponent<PPCollectPanel>() : nullptr;
    if (!collect) {
        VantorFrameworkLog::Error("QelPPAds: the collect dialog '{0}' cannot open", path);
        if (panel) panel->Close();
        return false;
    }
    collect->SetCloseCallback([result, eventName] { Book(result, eventName); });
    return true;
}

void QelPPAds::Book(const CanShowResult& result, const std::string& eventName) {
    Qel::QelApi::CollectCash(result);
    // One line per booking: what a soak run adds up against the ledger.
    VantorFrameworkLog::Info("QelPPAds: booked {0} {1} for {2}", result.value, result.currency, eventName);
    AnnounceCash(result.currency);
}

void QelPPAds::AnnounceCash(const std::string& currency) {
    if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) {
        events->SendEvent<PPDLREvent::RefreshCashProgress>(currency);
    }
}

IQelPPAdsPlayer* QelPPAds::CurPlayer() const {
    if (curPlayer.IsGone()) {
        VantorFrameworkLog::Warning("QelPPAds: the requester of the last reward is gone; its callback is dropped");
        return nullptr;
    }
    return curPlayer.Get();
}

float QelPPAds::GetCash(const std::string& currency) const { return Qel::QelApi::GetCash(currency); }

std::vector<QelItem> QelPPAds::GetAllItems(const std::string& currency) const {
    const std::vector<QelItem>* items = Qel::QelApi::GetAllItems(currency);
    return items ? *items : std::vector<QelItem>{};
}

std::optional<QelItem> QelPPAds::GetQelItemByIndex(const std::string& currency, int index) const {
    const QelItem* item = Qel::QelApi::GetQelItemByIndex(currency, index);
    if (!item) return std::nullopt;
    return *item;
}

std::optional<QelItem> QelPPAds::GetQelItemByName(const std::string& currency, MoneyCountType name) const {
    const std::string wanted = MoneyCountTypeName(name);
    for (const QelItem& item : GetAllItems(currency)) {
        if (item.name == wanted) return item;
    }
    return std::nullopt;
}

float QelPPAds::GetTargetValue(const std::string& currency) const {
    if (const QelItem* item = Qel::QelApi::GetQelItemByIndex(currency, 0)) return item->value;
    VantorFrameworkLog::Warning(kWrongCurrency + currency);
    return 0;
}

void QelPPAds::SetLevel(int level) { Qel::QelApi::SetLevel(level); }

QelItem QelPPAds::GetTargetItem(const std::string& currency) const {
    for (const QelItem& item : GetAllItems(currency)) {
        if (item.currency == currency) return item;
    }
    VantorFrameworkLog::Warning(kWrongCurrency + currency);
    return QelItem{};
}

bool QelPPAds::CheckEmail(const std::string& mail) const { return Qel::QelBase::CheckEmail(mail); }

std::string QelPPAds::ReciveKey(const QelItem& item) { return "IsRecive" + item.currency + item.name; }

bool QelPPAds::IsRecive(const QelItem& item) const {
    const std::string key = ReciveKey(item);
    const bool received = Engine::Prefs::Shared().GetInt(key) == 1;
    VantorFrameworkLog::Warning("key:{0},{1}", key, received);
    return received;
}

void QelPPAds::AddTestMoney(const std::string& currency, float count) {
    Qel::QelStore::AddFloat(Qel::QelAchievementManager::CashKey(currency), count);
    // Saved like every booking, so the debug money survives a crash too.
    Qel::QelStore::Save();
    AnnounceCash(currency);
}

std::vector<std::string> QelPPAds::GetAllCurrency() const {
    std::optional<std::vector<std::string>> currencies = Qel::QelApi::GetAllCurrency();
    return currencies ? *currencies : std::vector<std::string>{};
}

}  // namespace Brisa
