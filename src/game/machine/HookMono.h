#pragma once
// On the claw's trigger box: a contact while the claw is cast starts the
// reel-in, with the ore touched or empty when it was something else.

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/physics/Collider.h"
#include "game/level/OreView.h"

class HookMono : public Engine::Component, public Engine::ITriggerHandler {
public:
    // The last ore touched.
    Engine::Ref<OreView> oreView;

    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
};
