#pragma once
// A gift button that flies round a closed loop through the six way-points
// "points/point1".."points/point6" of its template, for ever, until the
// object closes. Subclasses give the button its meaning in OnBtn_Gift.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui/node/UIButton.h"
#include "ui/node/UIObject.h"

namespace Vantor {

class UIFlyGift : public UIObject {
public:
    // Way-points of one loop.
    static constexpr int kPointCount = 6;
    // Length samples per curve segment.
    static constexpr int kPathResolution = 30;

    // Seconds of one loop.
    virtual float Duration() const { return 3.0f; }

    // Binds "btnGift", reads the way-points and starts the loop. A template
    // without the button or a way-point logs an error and does not fly.
    void Init(const std::any& param) override;

    // The way-points in world space, third component 0.
    const std::vector<Engine::Vec3>& points() const { return points_; }
    std::shared_ptr<UIButton> btnGift() const { return btnGift_; }
    // The looping path move (inactive when the gift does not fly).
    const Engine::Tween& tween() const { return tween_; }

protected:
    // A tap on the gift; nothing here.
    virtual void OnBtn_Gift() {}

private:
    std::vector<Engine::Vec3> points_;
    std::shared_ptr<UIButton> btnGift_;
    Engine::Tween tween_;
};

}  // namespace Vantor
