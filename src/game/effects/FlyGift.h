#pragma once
// The gift box that crosses the field along the waypoints below `pathRoot`
// in 20 s and is removed at the end. A tap offers a cash reward for a
// rewarded video; while no video can be shown the gift keeps flying and can
// be tapped again.

#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "framework/scene/BaseBehaviour.h"

class FlyGift : public Vantor::BaseBehaviour, public Engine::IPointerClickHandler {
public:
    static constexpr float flySeconds = 20.0f;
    static constexpr const char* adEntry = "FlyPP";

    Engine::Entity* gift = nullptr;
    Engine::Entity* pathRoot = nullptr;
    // Local positions of pathRoot's children, in child order.
    std::vector<Engine::Vec3> paths;
    Engine::Tween tween;

    void OnPointerClick(const Engine::PointerEvent& event) override;
    // Removes the gift and stops its flight.
    void DestorySelf();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
