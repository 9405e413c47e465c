#pragma once
// Clips its subtree to its own rectangle: the renderer draws nothing of the
// children outside it and taps outside it do not reach them (a scroll view's
// viewport carries one).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Entity;

class RectMask : public Component {
public:
    // Whether the world point lies inside this mask's rectangle.
    bool ContainsWorldPoint(Vec3 world) const;
    // Whether every live mask above `entity` (not on it) contains the point.
    static bool PassesMasks(const Entity& entity, Vec3 world);

protected:
    void OnCreate() override;
};

}  // namespace Engine
