/*
 * Sends a gift button round a closed curve through way-points read from the template. Init does
 * this in order: bind the button, hook its tap, collect the points, then start an endless tween
 * over them.
 */
#include "ui/node/UIFlyGift.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {

void UIFlyGift::Init(const std::any& param) {
    UIObject::Init(param);
    Engine::Entity* self = gameObject();
    if (!self) return;
    btnGift_ = Get<UIButton>("btnGift");
    if (!btnGift_) {
        VantorFrameworkLog::Error("UIFlyGift: '" + self->Path() + "' has no child btnGift");
        return;
    }
    // The button may outlive this node's interest in it; hold the node weakly.
    std::weak_ptr<SceneObject> weak = weak_from_this();
    btnGift_->AddListener([this, weak] {
        // The lock also keeps the node alive while OnBtn_Gift runs.
        auto alive = weak.lock();
        if (alive && !alive->IsDestroyed()) OnBtn_Gift();
    });

    points_.clear();
    for (int i = 1; i <= kPointCount; ++i) {
        // Names count from 1: i = 1 gives "points/point1" and i = 6 gives the last,
        // "points/point6".
        const std::string path = "points/point" + std::to_string(i);
        Engine::Entity* point = self->FindChild(path);
        if (!point) {
            VantorFrameworkLog::Error("UIFlyGift: '" + self->Path() + "' has no " + path + "; the gift stays put");
            // Drops the points already read, so points() ends up either empty or complete.
            points_.clear();
            return;
        }
        Engine::Vec3 position = point->GetTransform().Position();
        position.z = 0;
        points_.push_back(position);
    }

    Engine::Transform& gift = *btnGift_->transform();
    // The loop above has stored kPointCount points by now, so front() is valid.
    gift.Position(points_.front());
    Engine::PathOptions options;
    options.type = Engine::PathType::CatmullRom;
    options.closed = true;
    options.resolution = kPathResolution;
    tween_ = Engine::Tweens::PathTo(gift, points_, Duration(), options);
    // An ease that slowed at its ends would show at the seam of every loop; -1 repeats for ever.
    tween_.SetEase(Engine::Ease::Linear).SetLoops(-1);
    SetTweenAutoDestory(tween_);
}

}  // namespace Vantor
