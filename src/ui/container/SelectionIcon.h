#pragma once
// The icon animation both selection-button flavours share: a selected
// button's icon moves by the bar's offset and grows; every call first kills
// the tweens the previous one started, so at most one set runs.
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Vantor {

class SelectionIcon {
public:
    static constexpr float minDiff = 0.01f;

    // Takes the icon (nullptr: no icon) and its current local position as the rest position.
    void Bind(Engine::RectTransform* icon);
    // selectPos = basePos + offset.
    void SetOffset(Engine::Vec3 offset) { selectPos_ = basePos_ + offset; }
    void PlaySelectAnim(bool flag, float selectScale, float time);
    // Kills the tweens and puts the icon back at rest with scale 1.
    void Reset();
    void KillTweens();

    Engine::RectTransform* iconRect() const;
    Engine::Vec3 basePos() const { return basePos_; }
    Engine::Vec3 selectPos() const { return selectPos_; }
    size_t RunningTweens() const;

private:
    Engine::Ref<Engine::Entity> icon_;
    Engine::Vec3 basePos_{};
    Engine::Vec3 selectPos_{};
    std::vector<Engine::Tween> tweens_;
};

}  // namespace Vantor
