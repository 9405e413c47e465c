#pragma once

#include "engine/core/Math.h"
#include "ui/effects/UIShowHideBaseEffect.h"

namespace Vantor {

// Flies the panel in from `distance` along dirVecIn to the world origin (the
// centre of the screen) when shown, and out along dirVecOut when it closes.
class UIShowHideWithFly : public UIShowHideBaseEffect {
public:
    // Where the panel comes from (normalised before use).
    Engine::Vec2 dirVecIn{0, 1};
    // Where the panel leaves to (normalised before use).
    Engine::Vec2 dirVecOut{0, 1};
    // World units from the origin.
    float distance = 10;

    // Moves from where it is to dirVecOut × distance over durationOut, then `action`.
    void CloseWithEffect(std::function<void()> action) override;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    // Moves from dirVecIn × distance to the origin over durationIn.
    void OnEnable() override;

private:
    Engine::Vec3 Offset(Engine::Vec2 direction) const;
};

}  // namespace Vantor
