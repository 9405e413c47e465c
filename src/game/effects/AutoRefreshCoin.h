#pragma once
// Keeps a coin counter text showing the player's coins.

#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "game/data/EventConfig.h"

class AutoRefreshCoin : public Vantor::BaseBehaviour {
public:
    // The counter text: a child named "moneyText", or this object when it
    // carries that name itself.
    Engine::TextLabel* moneyText = nullptr;

protected:
    void OnCreate() override;

private:
    void OnRefreshMoney(EventConfig::RefreshMoneyEvent&);
    void Refresh();
};
