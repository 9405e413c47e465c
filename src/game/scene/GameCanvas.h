#pragma once
// The playing field's canvas: owns the ore pool, the effect layer and the
// miner, shows the level and the hooks left, hands every tap on the field to
// the claw machine's current state and handles the level end.

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"

namespace Engine {
class SkeletonAnimation;
class RectTransform;
}

class GameCanvas : public Vantor::BaseBehaviour, public Engine::IPointerClickHandler {
public:
    Engine::Canvas* uiCanvas = nullptr;
    Engine::Transform* tempPoolRoot = nullptr;
    Engine::RectTransform* OrePool = nullptr;
    Engine::TextLabel* levelText = nullptr;
    Engine::TextLabel* hookCountText = nullptr;
    Engine::Transform* effectRoot = nullptr;
    Engine::SkeletonAnimation* skeletonGraphic = nullptr;

    void OnPointerClick(const Engine::PointerEvent& eventData) override;

protected:
    void OnCreate() override;
    void Start() override;
};
