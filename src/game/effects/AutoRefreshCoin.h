#pragma once
// Keeps a coin counter text showing the player's coins. When coins arrive
// the number counts up to the new balance and the counter's coin icon
// pulses; coins spent show at once. Coins of a fly that shows an amount
// already credited are held back until it lands (MoneyFly::ShowCredited).

#include <memory>

#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "framework/timer/ITimer.h"
#include "game/data/EventConfig.h"

class AutoRefreshCoin : public Vantor::BaseBehaviour {
public:
    // The counter text: a child named "moneyText", or this object when it
    // carries that name itself.
    Engine::TextLabel* moneyText = nullptr;
    // The counter's coin icon, a child named "moneyIcon" (optional).
    Engine::Transform* moneyIcon = nullptr;

    // How long the number takes to count up to a new balance.
    static constexpr float countSeconds = 0.5f;

    // The number shown now.
    int Shown() const { return shown_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnRefreshMoney(EventConfig::RefreshMoneyEvent&);
    // Moves the shown number to the balance: counting up when `animate`
    // and it grew, at once otherwise.
    void Refresh(bool animate);
    void Show(int coins);

    int shown_ = 0;
    std::shared_ptr<Vantor::ITimer> count_;
};
