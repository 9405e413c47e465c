#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Vantor {

// A toast: shows its message for two seconds, then closes itself. Its
// backdrop is at least kMinWidth wide and at most 56 % of the canvas width.
class Alert : public UIPanelBehaviour {
public:
    // Seconds a toast stays before it closes.
    static constexpr float kLifetime = 2.0f;
    // The narrowest backdrop, in layout units.
    static constexpr float kMinWidth = 500.0f;
    // The widest backdrop as a share of the canvas width.
    static constexpr float kMaxWidthShare = 0.56f;

    // The backdrop width for a message of `preferredWidth` on a canvas
    // `canvasWidth` layout units wide.
    static float BackdropWidth(float preferredWidth, float canvasWidth);

    // Shows `param` when it is a string (an empty label otherwise) and sizes the backdrop.
    void Init(const std::any& param) override;

    // The backdrop (child "bg").
    Engine::Entity* bg() const { return bg_.Get(); }
    // The message (child "bg/info").
    Engine::TextLabel* info() const { return info_.Get(); }

protected:
    void OnCreate() override;
    // The lifetime starts in the toast's first frame.
    void Start() override;
    // Counts the lifetime on the toast itself: the alert canvas outlives
    // scene changes, and a timer would belong to the scene that was current
    // when the toast was shown and vanish with it.
    void Update() override;

private:
    Engine::Ref<Engine::Entity> bg_;
    Engine::Ref<Engine::TextLabel> info_;
    bool counting_ = false;
    double shownFor_ = 0;
};

}  // namespace Vantor
