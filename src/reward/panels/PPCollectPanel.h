#pragma once
// The collect dialog the cash-reward facade opens when the kit grants a
// reward by video or directly: it shows the amount, plays the rewarded
// video when the kit asks for one, flies the money into the wallet and only
// then books the reward (closeCallback). Its parameter is the kit's
// CanShowResult. Templates: "PPPrefabs/PPCollectPanel" (PayPal) and
// "PPPrefabs/PPCollectAmazon" (Amazon).

#include <functional>

#include "kits/qel/CanShowResult.h"
#include "reward/IRewardedAdsPlayer.h"
#include "reward/MoneyCountType.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Brisa {

class PPCollectPanel : public Vantor::UIPanelBehaviour, public IRewardedAdsPlayer {
public:
    // Set by the facade: books the reward and announces the new balance.
    void SetCloseCallback(std::function<void()> action) { closeCallback = std::move(action); }

    WalletType walletType = WalletType::PayPal;
    std::function<void()> closeCallback;
    Qel::CanShowResult result;
    int count = 10;

    void onRewardedVideoAdPlayStart(const std::string&, const Plexa::CallbackInfo*) override {}
    void onRewardedVideoAdPlayFail(const std::string&, const std::string&, const std::string&) override {}
    void onRewardedVideoAdPlayClosed(const std::string&, bool, const Plexa::CallbackInfo*) override {}
    void onRewardedVideoAdPlayClicked(const std::string&, const Plexa::CallbackInfo*) override {}
};

}  // namespace Brisa
