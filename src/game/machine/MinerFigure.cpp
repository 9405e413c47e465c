/*
 * Compares the animation's frame name with the last one shown, so the sprite is set only on a
 * change and an empty name keeps the old picture.
 */
#include "game/machine/MinerFigure.h"

#include "engine/core/Entity.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Image.h"

void MinerFigure::Update() {
    auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
    auto* image = GetComponent<Engine::Image>();
    if (!skeleton || !image) return;
    std::string frame = skeleton->CurrentFrame();
    if (frame.empty() || frame == shown) return;
    image->SpriteName(frame);
    shown = std::move(frame);
}
