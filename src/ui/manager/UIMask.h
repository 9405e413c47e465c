#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Vantor {

// The full-screen backdrop behind a masked panel. Its fades die with it.
class UIMask : public Engine::Component {
public:
    // Opacity 0 → 1 over `seconds`.
    void FadeIn(float seconds);
    // Opacity → 0 over `seconds`.
    void FadeOut(float seconds);

protected:
    // Kills the fades still running, without completing them.
    void OnDestroy() override;

private:
    std::vector<Engine::Tween> tweens;
};

}  // namespace Vantor
