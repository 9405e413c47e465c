/*
 * Measures the HUD from the world bounds of its named parts. FieldBounds merges the shown parts of
 * each chrome list into one box and returns the band between the two boxes, while TopBarProblems
 * checks the top bar's parts against the bar and against each other, hidden or not. Nothing is
 * cached: the parts are looked up by name on every call, so an answer holds only for the layout
 * and visibility of that moment.
 */
#include "game/hud/HudLayout.h"

#include <algorithm>
#include <limits>

#include "game/GameParts.h"

namespace {

// The world bounds of a part's rect, whether or not it is shown.
std::optional<Engine::Rect> PartBounds(const Engine::Entity& part) {
    const Engine::RectTransform* rect = part.GetRect();
    if (!rect) return std::nullopt;
    Engine::Vec3 corners[4];
    rect->WorldCorners(corners);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first corner sets both ends. Taking the extremes of all
    // four corners keeps the result upright even for a turned or mirrored rect.
    Engine::Vec2 lo{inf, inf};
    Engine::Vec2 hi{-inf, -inf};
    for (const Engine::Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const float right = std::max(a.Max().x, b.Max().x), top = std::max(a.Max().y, b.Max().y);
    return {left, bottom, right - left, top - bottom};
}

// The world bounds of the shown parts named in `names`; nullopt when none is shown.
template <size_t N>
std::optional<Engine::Rect> ChromeBounds(const Engine::Entity& hud, const std::array<std::string_view, N>& names) {
    // Stays empty until a shown part is found; starting from a zero rect would stretch the union
    // to the world origin.
    std::optional<Engine::Rect> bounds;
    for (std::string_view name : names) {
        Engine::Entity* part = GameParts::Find(hud, name);
        if (!part || !part->ActiveInHierarchy()) continue;
        const std::optional<Engine::Rect> r = PartBounds(*part);
        if (!r) continue;
        bounds = bounds ? Union(*bounds, *r) : *r;
    }
    return bounds;
}

// A sliver of overlap is rounding, not a clash.
constexpr float kSlack = 0.001f;

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // Parts that merely touch pass: with a from 0 to 2 and b from 2 to 4, the second test asks 2 <
    // 1.999 and fails.
    return a.x < b.Max().x - kSlack && b.x < a.Max().x - kSlack && a.y < b.Max().y - kSlack &&
           b.y < a.Max().y - kSlack;
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
           inner.Max().y <= outer.Max().y + kSlack;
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
    // With the shelf's top at -3 and the bar's lower edge at 4 the field is 7 high; edges that
    // meet or cross give no field instead of a rect with zero or negative height.
    if (above <= below || right <= left) return std::nullopt;
    return Engine::Rect{left, below, right - left, above - below};
}

Engine::Transform* HudLayout::WalletIcon(const Engine::Entity& hud, Brisa::WalletType wallet) {
    Engine::Entity* icon = GameParts::Find(hud, wallet == Brisa::WalletType::PayPal ? ppWalletIcon : amWalletIcon);
    return icon ? &icon->GetTransform() : nullptr;
}

std::vector<std::string> HudLayout::TopBarProblems(const Engine::Entity& hud) {
    std::vector<std::string> problems;
    Engine::Entity* bar = GameParts::Find(hud, topChrome[0]);
    const std::optional<Engine::Rect> barBounds = bar ? PartBounds(*bar) : std::nullopt;
    // Without the bar there is nothing to measure against, so this is the only problem returned.
    if (!barBounds) return {std::string(topChrome[0]) + " is missing"};
    std::vector<std::pair<std::string_view, Engine::Rect>> placed;
    for (std::string_view name : topBarParts) {
        Engine::Entity* part = GameParts::Find(hud, name);
        const std::optional<Engine::Rect> r = part ? PartBounds(*part) : std::nullopt;
        if (!r) {
            problems.push_back(std::string(name) + " is missing");
            continue;
        }
        if (!Inside(*r, *barBounds)) problems.push_back(std::string(name) + " sticks out of " + std::string(topChrome[0]));
        // Comparing only with parts already placed reports a clashing pair once. A missing part
        // never enters the list, but one that sticks out does, so both of its problems show.
        for (const auto& [other, otherBounds] : placed) {
            if (Overlap(*r, otherBounds)) problems.push_back(std::string(name) + " overlaps " + std::string(other));
        }
        placed.emplace_back(name, *r);
    }
    return problems;
}
