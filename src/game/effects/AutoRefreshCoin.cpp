#include "game/effects/AutoRefreshCoin.h"

#include <string>

#include "engine/core/Entity.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"

void AutoRefreshCoin::OnCreate() {
    if (GetEntity().Name() == "moneyText") moneyText = GetEntity().GetComponent<Engine::TextLabel>();
    if (!moneyText) moneyText = GameParts::Get<Engine::TextLabel>(GetEntity(), "moneyText");
    AddEvent<EventConfig::RefreshMoneyEvent>(this, &AutoRefreshCoin::OnRefreshMoney);
    Refresh();
}

void AutoRefreshCoin::OnRefreshMoney(EventConfig::RefreshMoneyEvent&) { Refresh(); }

void AutoRefreshCoin::Refresh() {
    if (moneyText) moneyText->SetText(std::to_string(DataManager::Instance().Money()));
}
