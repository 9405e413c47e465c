/*
 * Works out the playing field as the gap between two groups of HUD parts, those at the top and
 * those at the bottom. Each group is merged into one world rectangle from the corners of its shown
 * parts, and FieldBounds combines the two.
 */
#include "game/hud/HudLayout.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "game/GameParts.h"

namespace {

// The world bounds of the shown parts named in `names`; nullopt when none is shown.
template <size_t N>
std::optional<Engine::Rect> ChromeBounds(const Engine::Entity& hud, const std::array<std::string_view, N>& names) {
    // Starting from inverted infinities lets the first corner replace both limits, with no special
    // case.
    constexpr float inf = std::numeric_limits<float>::infinity();
    Engine::Vec2 lo{inf, inf};
    Engine::Vec2 hi{-inf, -inf};
    bool found = false;
    for (std::string_view name : names) {
        Engine::Entity* part = GameParts::Find(hud, name);
        const Engine::RectTransform* rect = part ? part->GetRect() : nullptr;
        // A hidden part frames nothing, so the field grows back when it is switched off.
        if (!rect || !part->ActiveInHierarchy()) continue;
        Engine::Vec3 corners[4];
        rect->WorldCorners(corners);
        for (const Engine::Vec3& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        found = true;
    }
    if (!found) return std::nullopt;
    return Engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

std::optional<Engine::Rect> HudLayout::FieldBounds(const Engine::Entity& hud) {
    const std::optional<Engine::Rect> top = ChromeBounds(hud, topChrome);
    const std::optional<Engine::Rect> bottom = ChromeBounds(hud, bottomChrome);
    if (!top || !bottom) return std::nullopt;
    const float left = std::min(top->x, bottom->x);
    const float right = std::max(top->Max().x, bottom->Max().x);
    const float below = bottom->Max().y;  // the shelf's upper edge
    const float above = top->y;           // the top bar's lower edge
    // Chrome that meets or overlaps leaves no field. Otherwise a top edge at 8 and a shelf edge at
    // -6 give a field from -6 with height 14.
    if (above <= below || right <= left) return std::nullopt;
    return Engine::Rect{left, below, right - left, above - below};
}
