/*
 * Turns each money event into either an immediate text update or a timed count from the number on
 * screen. Creation finds the label and icon, subscribes, and shows the current balance without
 * animation. Each refresh cancels the running count first, so two timers never write the text in
 * turn.
 */
#include "game/effects/AutoRefreshCoin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"
#include "game/effects/MoneyFly.h"
#include "game/effects/Pulse.h"

void AutoRefreshCoin::OnCreate() {
    if (GetEntity().Name() == "moneyText") moneyText = GetEntity().GetComponent<Engine::TextLabel>();
    if (!moneyText) moneyText = GameParts::Get<Engine::TextLabel>(GetEntity(), "moneyText");
    if (Engine::Entity* icon = GameParts::Find(GetEntity(), "moneyIcon")) moneyIcon = &icon->GetTransform();
    AddEvent<EventConfig::RefreshMoneyEvent>(this, &AutoRefreshCoin::OnRefreshMoney);
    Refresh(/*animate=*/false);
}

void AutoRefreshCoin::OnDestroy() {
    if (count_) count_->Kill();
    BaseBehaviour::OnDestroy();
}

void AutoRefreshCoin::OnRefreshMoney(EventConfig::RefreshMoneyEvent&) { Refresh(/*animate=*/true); }

void AutoRefreshCoin::Refresh(bool animate) {
    // With a balance of 120 and 50 credited coins in flight the target is 70; the landing sends
    // another money event and the target becomes 120. The floor of 0 covers coins held back before
    // they are credited.
    const int target = std::max(0, DataManager::Instance().Money() - MoneyFly::CreditedInFlight());
    if (count_) count_->Kill();
    count_.reset();
    if (!animate || target <= shown_) {
        Show(target);
        return;
    }
    if (moneyIcon) Pulse::Play(*moneyIcon);
    // A count that was cut short continues from the number it had reached.
    const int from = shown_;
    count_ = StartOnceTimer([this, target](Vantor::ITimer&) { Show(target); },
                            [this, from, target](Vantor::ITimer& timer) {
                                // Fast at first, settling on the new balance.
                                const float t = std::clamp(timer.CurTime() / countSeconds, 0.0f, 1.0f);
                                // Counting from 100 to 200, t = 0.5 gives 0.75 and shows 175.
                                const float eased = 1 - (1 - t) * (1 - t);
                                Show(from + static_cast<int>(std::lround((target - from) * static_cast<double>(eased))));
                            },
                            countSeconds);
}

void AutoRefreshCoin::Show(int coins) {
    shown_ = coins;
    if (moneyText) moneyText->SetText(std::to_string(coins));
}
