#pragma once
// The player's cash balances in the HUD's top bar: PayPal cash and the
// Amazon card, each with the language's currency symbol and two decimals.
// Its object carries PPCheckOpen too, so it shows only when the reward kit
// is open as the HUD is made (the kit has answered before the game scene
// starts); a balance that changes (RefreshCashProgress) is shown at once and
// its pill pulses. The collect dialog's money flies into the two icons.
//
// The wallet entry of the cash-out flows will sit on these pills.

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "reward/MoneyCountType.h"
#include "reward/PPDLREvent.h"

class WalletReadout : public Vantor::BaseBehaviour {
public:
    Engine::TextLabel* ppCashText = nullptr;
    Engine::TextLabel* amCashText = nullptr;
    // Where the collect dialog's PayPal and Amazon icons land.
    Engine::Transform* ppWalletIcon = nullptr;
    Engine::Transform* amWalletIcon = nullptr;

    // "$1.50": the language's currency symbol and the amount with two decimals.
    static std::string CashText(float amount);

    // The icon of a wallet, or nullptr.
    Engine::Transform* Icon(Brisa::WalletType wallet) const;
    // Shows the kit's current balances.
    void Refresh();

protected:
    void OnCreate() override;

private:
    void OnRefreshCash(Brisa::PPDLREvent::RefreshCashProgress& ev);
    void Show(Engine::TextLabel* text, const char* currency, bool pulse);
};
