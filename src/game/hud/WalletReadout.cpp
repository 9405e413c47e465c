/*
 * Keeps two cash labels in step with the reward kit. OnCreate binds the parts, subscribes to the
 * cash event and fills both labels without a pulse; later events redraw just the label of the
 * currency they name. Both paths end in Show, which takes the balance from the kit and not from
 * the event.
 */
#include "game/hud/WalletReadout.h"

#include <string_view>

#include "config/global/TipsDefine.h"
#include "engine/core/Entity.h"
#include "framework/utility/StringFormat.h"
#include "game/GameParts.h"
#include "game/effects/Pulse.h"
#include "game/hud/HudLayout.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"

std::string WalletReadout::CashText(float amount) {
    return Vantor::VantorUtility::String::Format("{0}{1:F2}", Vantor::TipsDefine::LanguageSymbol(), amount);
}

void WalletReadout::OnCreate() {
    const Engine::Entity& root = GetEntity();
    ppCashText = GameParts::Get<Engine::TextLabel>(root, HudLayout::ppCashText);
    amCashText = GameParts::Get<Engine::TextLabel>(root, HudLayout::amCashText);
    ppWalletIcon = GameParts::GetTransform(root, HudLayout::ppWalletIcon);
    amWalletIcon = GameParts::GetTransform(root, HudLayout::amWalletIcon);
    // Set up before PPCheckOpen (after this component on the same object)
    // hides the readout unless the kit is open.
    AddEvent<Brisa::PPDLREvent::RefreshCashProgress>(this, &WalletReadout::OnRefreshCash);
    Refresh();
}

Engine::Transform* WalletReadout::Icon(Brisa::WalletType wallet) const {
    return wallet == Brisa::WalletType::PayPal ? ppWalletIcon : amWalletIcon;
}

void WalletReadout::Refresh() {
    Show(ppCashText, PPCurrencyCofig::coin, false);
    Show(amCashText, PPCurrencyCofig::amazon, false);
}

void WalletReadout::OnRefreshCash(Brisa::PPDLREvent::RefreshCashProgress& ev) {
    const bool paypal = ev.currency == PPCurrencyCofig::coin;
    const bool amazon = ev.currency == PPCurrencyCofig::amazon;
    // An event without a currency we show (a phone piece, say) changes nothing here.
    if (paypal) Show(ppCashText, PPCurrencyCofig::coin, true);
    if (amazon) Show(amCashText, PPCurrencyCofig::amazon, true);
}

void WalletReadout::Show(Engine::TextLabel* text, const char* currency, bool pulse) {
    if (!text) return;
    // Without a kit the balance reads as zero, so the label still gets a well-formed amount.
    const Brisa::IQelPPAds* kit = Brisa::BrisaHub::Instance().PPAds;
    const std::string shown = CashText(kit ? kit->GetCash(currency) : 0.0f);
    // The formatted texts are compared, not the amounts: going from 1.501 to 1.502 shows 1.50 both
    // times, so the label is neither rewritten nor pulsed.
    if (shown == text->GetText()) return;
    text->SetText(shown);
    Engine::Entity* pill = text->GetEntity().Parent();
    // The pill is the label's parent object. A hidden readout still takes the new text but skips
    // the animation.
    if (pulse && pill && GetEntity().ActiveInHierarchy()) Pulse::Play(pill->GetTransform());
}
