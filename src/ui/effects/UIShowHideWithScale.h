#pragma once

#include "ui/effects/UIShowHideBaseEffect.h"

namespace Vantor {

// Shrinks the panel from `scale` to its size when shown and grows it back
// to `scale` when it closes.
class UIShowHideWithScale : public UIShowHideBaseEffect {
public:
    // The scale the panel starts from and ends at.
    float scale = 1.2f;

    // Scale 1 → `scale` over durationOut, then `action`.
    void CloseWithEffect(std::function<void()> action) override;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    // Scale `scale` → 1 over durationIn.
    void OnEnable() override;
};

}  // namespace Vantor
