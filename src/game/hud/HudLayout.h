#pragma once
// Where the HUD's chrome ends and the playing field begins. The field is the
// band between the lowest edge of the chrome along the top of the screen and
// the highest edge of the chrome along the bottom, as wide as that chrome;
// everything outside it is chrome, and a tap there is not a cast.
//
// A part that frames the field (a strip added under the top bar, say) joins
// its list here and the field shrinks with it; parts drawn inside the top
// bar or the shelf need nothing.

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

class HudLayout {
public:
    // Names of the HUD's parts that frame the field from above and from below.
    static constexpr std::array<std::string_view, 1> topChrome{"topBar"};
    static constexpr std::array<std::string_view, 1> bottomChrome{"shelf"};

    // The field's bounds in world units (y up) from the parts under `hud`
    // that are shown; nullopt when either edge has none.
    static std::optional<Engine::Rect> FieldBounds(const Engine::Entity& hud);
};
