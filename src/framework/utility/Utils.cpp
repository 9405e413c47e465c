/*
 * Picks an index by weight and locates an entity relative to the middle of the screen. RandomIndex
 * makes the draw and IndexOfDraw maps it to an index, so the mapping can be used with a known
 * draw.
 */
#include "framework/utility/Utils.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace Vantor {

int Utils::RandomIndex(std::span<const int> area) {
    const std::int64_t sum = std::accumulate(area.begin(), area.end(), std::int64_t{0});
    // The engine's range takes ints; a larger total is capped at its limit.
    const int drawLimit = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    // For weights [2, 3] the draw is 1 to 4: 1 gives index 0, and 2 to 4 give index 1.
    return IndexOfDraw(area, Engine::Random::Range(1, drawLimit));
}

int Utils::IndexOfDraw(std::span<const int> area, std::int64_t r) {
    std::int64_t high = 0;
    for (size_t i = 0; i < area.size(); ++i) {
        const std::int64_t low = high;
        high += area[i];
        // A zero weight has low equal to high, so its range is empty and it is never chosen.
        if (low <= r && r < high) return static_cast<int>(i);
    }
    return -1;
}

Engine::Vec2 Utils::WorldToScreenPos(const Engine::Entity& entity) {
    Engine::Canvas* canvas = Engine::Canvas::Of(entity);
    if (!canvas) {
        for (Engine::Canvas* group : Engine::Canvas::SortingGroups()) {
            if (group->EffectiveRenderMode() == Engine::Canvas::Mode::ScreenCamera) {
                canvas = group;
                break;
            }
        }
    }
    const Engine::Vec3 world = entity.GetTransform().Position();
    // With no canvas found, the world x and y are taken as screen coordinates unconverted.
    const Engine::Vec2 screen = canvas ? canvas->WorldToScreen(world) : world.xy();
    return {screen.x - static_cast<float>(Engine::Screen::Width() / 2),
            screen.y - static_cast<float>(Engine::Screen::Height() / 2)};
}

}  // namespace Vantor
