#pragma once
// Base of the show/hide effects a panel template carries on its root. The
// panel asks each of them to hide when it closes and is destroyed when the
// longest one (by durationOut) reports completion.

#include <functional>

#include "engine/tween/Tween.h"
#include "framework/scene/BaseBehaviour.h"

namespace Vantor {

class UIShowHideBaseEffect : public BaseBehaviour {
public:
    // Seconds of the show animation.
    float durationIn = 0.5f;
    // Seconds of the hide animation.
    float durationOut = 0.3f;

    // Plays the hide animation, then calls `action` (when given). The base
    // plays nothing and never calls it.
    virtual void CloseWithEffect(std::function<void()> action);

    void SerializeFields(Engine::Fields& fields) override;

protected:
    // The running show or hide tween.
    Engine::Tween twn;

    // Kills the running tween without completing it.
    void KillTween();
    // Records a new tween so it dies with this component.
    void Track(Engine::Tween tween);
    void OnDestroy() override;
};

}  // namespace Vantor
