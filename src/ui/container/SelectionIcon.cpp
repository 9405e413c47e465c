/*
 * Moves and scales one icon between a rest state and a selected state. Bind records the rest
 * position and SetOffset derives the selected one, so they run in that order before
 * PlaySelectAnim.
 */
#include "ui/container/SelectionIcon.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"

namespace Vantor {

void SelectionIcon::Bind(Engine::RectTransform* icon) {
    icon_ = icon ? &icon->GetEntity() : nullptr;
    // The icon should be at rest here, since its current place becomes the one it returns to.
    basePos_ = icon ? icon->LocalPosition() : Engine::Vec3{};
    selectPos_ = basePos_;
}

Engine::RectTransform* SelectionIcon::iconRect() const {
    Engine::Entity* e = icon_.Get();
    return e ? e->GetRect() : nullptr;
}

void SelectionIcon::KillTweens() {
    for (Engine::Tween& t : tweens_) t.Kill(false);
    tweens_.clear();
}

size_t SelectionIcon::RunningTweens() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Engine::Tween& t) { return t.IsActive(); }));
}

void SelectionIcon::PlaySelectAnim(bool flag, float selectScale, float time) {
    Engine::RectTransform* icon = iconRect();
    if (!icon) return;
    KillTweens();
    const Engine::Vec3 pos = flag ? selectPos_ : basePos_;
    const float s = flag ? selectScale : 1.0f;
    const Engine::Vec3 scale{s, s, s};
    if (Engine::Vec3::Distance(icon->LocalPosition(), pos) > minDiff) {
        tweens_.push_back(Engine::Tweens::LocalMoveTo(*icon, pos, time));
    }
    // Growing from 1 to 1.2 on three axes is a distance of about 0.35, well over minDiff, so a
    // tween starts; an icon already at its goal gets none.
    if (Engine::Vec3::Distance(icon->LocalScale(), scale) > minDiff) {
        tweens_.push_back(Engine::Tweens::ScaleTo(*icon, scale, time));
    }
}

void SelectionIcon::Reset() {
    KillTweens();
    if (Engine::RectTransform* icon = iconRect()) {
        icon->LocalPosition(basePos_);
        icon->LocalScale({1, 1, 1});
    }
}

}  // namespace Vantor
