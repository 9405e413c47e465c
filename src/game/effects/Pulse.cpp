/*
 * Replaces whatever tweens run on a part with one scale tween that goes out and back.
 */
#include "game/effects/Pulse.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void Pulse::Play(Engine::Transform& part) {
    Engine::Tweens::KillAll(part);
    // The yoyo ends at its starting scale, so a swell cut off at, say, 1.1 must not become the new
    // start.
    part.LocalScale({1, 1, 1});
    Engine::Tweens::ScaleTo(part, kPeakScale, kSeconds / 2)
        .SetEase(Engine::Ease::OutQuad)
        .SetLoops(2, Engine::LoopType::Yoyo);
}
