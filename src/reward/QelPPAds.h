#pragma once
// The cash-reward facade over the kit (QelApi): every reward screen asks it
// for a reward, reads balances and cash-out targets through it and learns
// the kit's status from it. Built by the hub after the two kits' objects:
// it hooks the ads kit's configuration read and waits for the ads kit's
// attribution notice, which starts the cash-reward kit; the kit's answer
// goes to the hub's InitPPComplated / InitFailed.
//
// The requester of the latest reward is held through a PlayerHandle, so a
// requester destroyed before its callback reads as gone instead of
// dangling. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "kits/plexa/PlexaKitConfig.h"
#include "kits/plexa/PlexaKitTypes.h"
#include "kits/qel/QelConfig.h"
#include "reward/IQelPPAds.h"
#include "reward/PlayerHandle.h"

namespace Brisa {

class BrisaHub;

class QelPPAds : public IQelPPAds {
public:
    explicit QelPPAds(BrisaHub& hub);
    ~QelPPAds() override;
    QelPPAds(const QelPPAds&) = delete;
    QelPPAds& operator=(const QelPPAds&) = delete;

    BrisaHub& hub;
    PlayerHandle<IQelPPAdsPlayer> curPlayer;

    QelStatus CurStatus() const override;
    CanShowResult SendEvent(IQelPPAdsPlayer* player, const std::string& currency,
                            const std::string& eventName) override;
    IQelPPAdsPlayer* CurPlayer() const override;
    float GetCash(const std::string& currency) const override;
    std::vector<QelItem> GetAllItems(const std::string& currency) const override;
    std::optional<QelItem> GetQelItemByIndex(const std::string& currency, int index) const override;
    std::optional<QelItem> GetQelItemByName(const std::string& currency, MoneyCountType name) const override;
    float GetTargetValue(const std::string& currency) const override;
    void SetLevel(int level) override;
    QelItem GetTargetItem(const std::string& currency) const override;
    bool CheckEmail(const std::string& mail) const override;
    bool IsRecive(const QelItem& item) const override;
    void AddTestMoney(const std::string& currency, float count) override;

    // The kit's currency names; empty while it is not open.
    std::vector<std::string> GetAllCurrency() const;
    // Part of the facade's interface; there is nothing to release.
    void Destroy() {}

    // The ads kit's configuration hook: logs and hands the configuration back.
    static std::optional<Plexa::PlexaKitConfig> loader(std::optional<Plexa::PlexaKitConfig> fileConfig);

    // The ads kit's attribution notice: starts the cash-reward kit with the
    // device record of the ads kit and the attribution's network as channel.
    void GetAttribution(const Plexa::AttributionInfo& info);
    void QelInitSuccess(const Qel::QelConfig& config);
    void QelInitFail(const std::string& msg);

    // The preference key of a target's received flag: "IsRecive" + currency + name.
    static std::string ReciveKey(const QelItem& item);

private:
    // Opens the collect dialog at `path` for `result`; false when it cannot.
    bool OpenCollectPanel(const char* path, const CanShowResult& result, const std::string& eventName);
    // What booking a reward does: the kit adds it (saved at once), every
    // balance view hears of it.
    static void Book(const CanShowResult& result, const std::string& eventName);
    static void AnnounceCash(const std::string& currency);
};

}  // namespace Brisa
