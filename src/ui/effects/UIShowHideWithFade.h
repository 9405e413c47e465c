#pragma once

#include "ui/effects/UIShowHideBaseEffect.h"

namespace Engine {
class CanvasGroup;
}

namespace Vantor {

// Fades the panel's group opacity in when shown and out when it closes.
class UIShowHideWithFade : public UIShowHideBaseEffect {
public:
    // Opacity 1 → 0 over durationOut, then `action`.
    void CloseWithEffect(std::function<void()> action) override;

protected:
    void OnCreate() override;
    // Opacity 0 → 1 over durationIn.
    void OnEnable() override;

private:
    Engine::CanvasGroup* group = nullptr;
};

}  // namespace Vantor
