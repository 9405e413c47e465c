#pragma once

#include "engine/core/Math.h"
// Helpers the game calls directly: the weighted pick behind ore placement,
// settlement and the wheel, child component lookups and a shuffle. All draws
// come from the engine's shared generator, so seeded runs replay them.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"

namespace Vantor {

struct Utils {
    // Draws r in [1, sum) and returns IndexOfDraw(area, r). The draw never
    // yields 0, so the first weight loses one chance: [1, 1] always gives 1,
    // and a table summing to 1 or less gives -1. Callers must check for -1.
    static int RandomIndex(std::span<const int> area);
    // The first index whose cumulative range [low, high) holds r, or -1.
    static int IndexOfDraw(std::span<const int> area, std::int64_t r);

    // T components on the direct children of root, in child order.
    template <class T>
    static std::vector<T*> FindChildrenComponent(const Engine::Entity& root);
    // The same, skipping children that are inactive themselves unless includeInactive.
    template <class T>
    static std::vector<T*> FindChildrenComponent(const Engine::Entity& root, bool includeInactive);

    // Shuffles in place: each position swaps with a random one from it to the end.
    template <class T>
    static std::vector<T>& GetDisorderList(std::vector<T>& list);

    // The entity's position on screen in pixels (origin top-left), minus
    // half the screen width and height (halves rounded down), seen through
    // the camera of the canvas it is on (or the first camera canvas).
    static Engine::Vec2 WorldToScreenPos(const Engine::Entity& entity);
};

template <class T>
std::vector<T*> Utils::FindChildrenComponent(const Engine::Entity& root) {
    return FindChildrenComponent<T>(root, true);
}

template <class T>
std::vector<T*> Utils::FindChildrenComponent(const Engine::Entity& root, bool includeInactive) {
    std::vector<T*> found;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::Entity* child = root.Child(i);
        if (!includeInactive && !child->ActiveSelf()) continue;
        if (T* component = child->GetComponent<T>()) found.push_back(component);
    }
    return found;
}

template <class T>
std::vector<T>& Utils::GetDisorderList(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        using std::swap;
        swap(list[i], list[Engine::Random::Range(i, n)]);
    }
    return list;
}

}  // namespace Vantor
