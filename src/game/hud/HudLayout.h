#pragma once
// The HUD's layout in one place: which parts frame the playing field, which
// sit side by side in the top bar, and the names of the wallet readout's
// parts (the collect dialog's money flies into its icons). The places
// themselves are the HUD template's; this class names the parts and works
// out what follows from them.
//
// The field is the band between the lowest edge of the chrome along the top
// of the screen and the highest edge of the chrome along the bottom, as wide
// as that chrome; everything outside it is chrome, and a tap there is not a
// cast. A part that frames the field (a strip added under the top bar, say)
// joins its list here and the field shrinks with it; parts drawn inside the
// top bar or the shelf need nothing but their entry in topBarParts, which
// keeps them inside the bar and clear of each other.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "reward/MoneyCountType.h"

class HudLayout {
public:
    // Names of the HUD's parts that frame the field from above and from below.
    static constexpr std::array<std::string_view, 1> topChrome{"topBar"};
    static constexpr std::array<std::string_view, 1> bottomChrome{"shelf"};
    // The parts inside the top bar, left to right: the coin plate, the
    // wallet readout, the lucky-wheel and the settings buttons.
    static constexpr std::array<std::string_view, 4> topBarParts{"coinCounter", "walletBar", "lucklySpinBtn",
                                                                 "settingBtn"};

    // The wallet readout (shown while the reward kit is open) and its parts.
    static constexpr std::string_view walletReadout = "walletBar";
    static constexpr std::string_view ppCashText = "ppCashText";
    static constexpr std::string_view amCashText = "amCashText";
    static constexpr std::string_view ppWalletIcon = "ppWalletIcon";
    static constexpr std::string_view amWalletIcon = "amWalletIcon";

    // The field's bounds in world units (y up) from the parts under `hud`
    // that are shown; nullopt when either edge has none.
    static std::optional<Engine::Rect> FieldBounds(const Engine::Entity& hud);

    // The icon of `wallet` in the readout under `hud`, or nullptr.
    static Engine::Transform* WalletIcon(const Engine::Entity& hud, Brisa::WalletType wallet);

    // What is wrong with the top bar's parts under `hud`, one line each: a
    // part missing, sticking out of the bar, or overlapping another (hidden
    // parts count, so a part that shows later has its place). Empty when the
    // layout holds.
    static std::vector<std::string> TopBarProblems(const Engine::Entity& hud);
};
